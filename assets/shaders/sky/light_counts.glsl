// Turns a light group's keyword into NUM_LIGHTS and NUM_SPOTS. The spots are among the lights, and come first.
#pragma keywords NUM_LIGHTS_1_NUM_SPOTS_0 NUM_LIGHTS_1_NUM_SPOTS_1
#pragma keywords NUM_LIGHTS_2_NUM_SPOTS_0 NUM_LIGHTS_2_NUM_SPOTS_1 NUM_LIGHTS_2_NUM_SPOTS_2
#pragma keywords NUM_LIGHTS_3_NUM_SPOTS_0 NUM_LIGHTS_3_NUM_SPOTS_1 NUM_LIGHTS_3_NUM_SPOTS_2
#pragma keywords NUM_LIGHTS_3_NUM_SPOTS_3
#pragma keywords NUM_LIGHTS_4_NUM_SPOTS_0 NUM_LIGHTS_4_NUM_SPOTS_1 NUM_LIGHTS_4_NUM_SPOTS_2
#pragma keywords NUM_LIGHTS_4_NUM_SPOTS_3 NUM_LIGHTS_4_NUM_SPOTS_4

#if defined(NUM_LIGHTS_1_NUM_SPOTS_0)
#define NUM_LIGHTS 1
#define NUM_SPOTS 0
#elif defined(NUM_LIGHTS_1_NUM_SPOTS_1)
#define NUM_LIGHTS 1
#define NUM_SPOTS 1
#elif defined(NUM_LIGHTS_2_NUM_SPOTS_0)
#define NUM_LIGHTS 2
#define NUM_SPOTS 0
#elif defined(NUM_LIGHTS_2_NUM_SPOTS_1)
#define NUM_LIGHTS 2
#define NUM_SPOTS 1
#elif defined(NUM_LIGHTS_2_NUM_SPOTS_2)
#define NUM_LIGHTS 2
#define NUM_SPOTS 2
#elif defined(NUM_LIGHTS_3_NUM_SPOTS_0)
#define NUM_LIGHTS 3
#define NUM_SPOTS 0
#elif defined(NUM_LIGHTS_3_NUM_SPOTS_1)
#define NUM_LIGHTS 3
#define NUM_SPOTS 1
#elif defined(NUM_LIGHTS_3_NUM_SPOTS_2)
#define NUM_LIGHTS 3
#define NUM_SPOTS 2
#elif defined(NUM_LIGHTS_3_NUM_SPOTS_3)
#define NUM_LIGHTS 3
#define NUM_SPOTS 3
#elif defined(NUM_LIGHTS_4_NUM_SPOTS_0)
#define NUM_LIGHTS 4
#define NUM_SPOTS 0
#elif defined(NUM_LIGHTS_4_NUM_SPOTS_1)
#define NUM_LIGHTS 4
#define NUM_SPOTS 1
#elif defined(NUM_LIGHTS_4_NUM_SPOTS_2)
#define NUM_LIGHTS 4
#define NUM_SPOTS 2
#elif defined(NUM_LIGHTS_4_NUM_SPOTS_3)
#define NUM_LIGHTS 4
#define NUM_SPOTS 3
#elif defined(NUM_LIGHTS_4_NUM_SPOTS_4)
#define NUM_LIGHTS 4
#define NUM_SPOTS 4
#else
#define NUM_LIGHTS 0
#define NUM_SPOTS 0
#endif
