/*
 * Runs three diagnostic components for a frame or two and reads their results from the log and
 * from their fields. The gravity check sums random samples in batches and compares the mean pull
 * with that of a point mass; the other two report the parts of a mesh and the running components
 * of the scene. The expected log lines are compared as whole text or by a fixed prefix, so a
 * change of wording in a component has to be made here too.
 */
#include "devtools/diagnostics.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "foundation/reinitializable.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using DiagnosticsTest = EngineTest;

TEST_F(DiagnosticsTest, TheGravityCheckAgreesWithAPointMassAfterItsFirstMillionSamples) {
    GravityTest& check = SceneObject::Create("Gravity").Add<GravityTest>();
    RunFrames(1);  // the first frame starts the routine, which takes its first batch at once
    EXPECT_EQ(check.gRef, 0.25);
    EXPECT_EQ(log.Lines(LogLevel::INFO, "gRef = "), std::vector<std::string>{"gRef = 0.25"});
    const std::string prefix = "n = 1000000    \t  gRef/|g|  = ";
    const std::vector<std::string> first = log.Lines(LogLevel::INFO, "n = ");
    ASSERT_EQ(first.size(), 1u);
    // The number is cut out after the prefix and parsed, so the test must stop here if the line
    // begins in another way.
    ASSERT_THAT(first[0], testing::StartsWith(prefix));
    EXPECT_NEAR(std::stod(first[0].substr(prefix.size())), 1, 0.001);
    // The logged ratio has to agree with the one worked out from the fields. This is read before
    // the next frame, whose batch changes the mean.
    EXPECT_DOUBLE_EQ(std::stod(first[0].substr(prefix.size())), check.gRef / glm::length(check.MeanPull()));

    RunFrames(1);
    EXPECT_EQ(check.SampleCount(), 2 * GravityTest::kBatch) << "a batch a frame";
}

TEST_F(DiagnosticsTest, TheGravityCheckSeesAnEllipsoidPullHarderAlongItsLongAxis) {
    // A prolate ellipsoid pulls a point on its axis harder than a ball of the same mass would.
    GravityTest& check = SceneObject::Create("Gravity").Add<GravityTest>();
    // Both fields are set before the first frame, since that frame starts the routine and takes
    // the first batch.
    check.dim = {1.5f, 0.8f, 0.8f};
    check.pos = {3, 0, 0};
    RunFrames(1);
    // A ratio below 0.99 means that the mean pull is over one per cent stronger than the point
    // mass gives. Across the axis the pulls cancel out, up to the noise of the sampling.
    EXPECT_LT(check.gRef / glm::length(check.MeanPull()), 0.99);
    EXPECT_NEAR(check.MeanPull().y, 0, 1e-3);
}

TEST_F(DiagnosticsTest, TheMeshReportCountsSubMeshesAndBlendShapes) {
    MeshData data = MakeBox();
    // A copy is needed: the spans below point into it, while the mesh's own indices are cleared
    // and filled again.
    const std::vector<std::uint32_t> all = data.indices;
    data.indices.clear();
    data.AddSubMesh(std::span(all).first(18));
    data.AddSubMesh(std::span(all).subspan(18));
    // The offsets are zero, one for each vertex, as the shape is only counted.
    data.blendShapes.push_back({.name = "Dent", .positionOffsets = std::vector<float3>(data.positions.size())});
    SceneObject& object = SceneObject::Create("Hull");
    object.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(std::move(data))});
    object.Add<AnalyzeMesh>();
    RunFrames(1);
    EXPECT_EQ(log.Lines(LogLevel::INFO), (std::vector<std::string>{"Hull 2 submeshes", "Hull 1 blendshapes"}));
}

// The report prints the names of these two types with their namespaces, so renaming or moving them
// changes the lines expected below.
struct Resetting : Component, IReinitializable {
    void Reinitialize() override {}
};
struct Plain : Component {};

TEST_F(DiagnosticsTest, TheBehaviourReportListsEachRunningComponentOnce) {
    SceneObject& root = SceneObject::Create("Root");
    root.Add<Resetting>();
    root.Add<Plain>();
    // A disabled component, one on an inactive child and one on an inactive root must all be left
    // out. The reporter itself is running and so lists itself last.
    root.AddChild("Child").Add<Plain>().SetEnabled(false);
    root.AddChild("Hidden", {.active = false}).Add<Plain>();
    SceneObject::Create("Hidden root", {.active = false}).Add<Plain>();
    SceneObject::Create("Reporter").Add<DumpBehaviours>();
    RunFrames(1);
    EXPECT_EQ(log.Lines(LogLevel::INFO),
              (std::vector<std::string>{"Root - qlor::(anonymous namespace)::Resetting - implements IReinitializable",
                                        "Root - qlor::(anonymous namespace)::Plain - no Reinitialize()",
                                        "Reporter - qlor::DumpBehaviours - no Reinitialize()"}));
}

}  // namespace
}  // namespace qlor
