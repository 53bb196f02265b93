// Fills the sample scene's floor: a chequer of 32-texel squares that grows redder to the right.
#ifdef COMPUTE
layout(local_size_x = 8, local_size_y = 8) in;
layout(rgba8, binding = 0) writeonly uniform image2D _Image;

void main() {
    ivec2 texel = ivec2(gl_GlobalInvocationID.xy);
    float shade = ((texel.x ^ texel.y) & 32) == 0 ? 0.2 : 0.5;
    imageStore(_Image, texel, vec4(vec3(float(texel.x) / float(imageSize(_Image).x), 0.4, 0.4) * shade, 1.0));
}
#endif
