// The ZH-L16 coefficient sets against the published tables.

#include "tests/engine/BuhlmannProbe.h"
#include "tests/engine/PublishedZHL16.h"

#include <cmath>

namespace {

using enginetest::EngineTest;
using P = ClassBuhlmannProbe;
using namespace zhl16;

// The bool chooses the C set of nitrogen a values when true and the B set when false; EngineTest
// puts the metric air dive in dive 1.
class Coefficients : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Coefficients, MatchThePublishedTable)
{
    const bool modelC = GetParam();
    ClassBuhlmann b;
    P::Start(b, dive(), modelC);
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        // The engine's arrays run from 1 to 16 and the published tables from 0, so compartment i
        // is table row i - 1.
        const int k = i - 1;
        // a is held in msw: bar x 10.
        EXPECT_NEAR(P::aN2(b)[i], (modelC ? kN2aC[k] : kN2aB[k]) * 10, 1e-5);
        // Helium a is checked against one table for both models.
        EXPECT_NEAR(P::aHe(b)[i], kHea[k] * 10, 1e-5);
        // b is compared as published, without the x 10 scaling of a.
        EXPECT_NEAR(P::bN2(b)[i], kN2b[k], 1e-6);
        EXPECT_NEAR(P::bHe(b)[i], kHeb[k], 1e-6);
        EXPECT_NEAR(P::HalfTimeN2(b)[i], kHalfTimeN2[k], 1e-5);
        EXPECT_NEAR(P::HalfTimeHe(b)[i], kHalfTimeHe[k], 1e-5);
        // Rate constants k = ln 2 / half-time.
        EXPECT_NEAR(P::kN2(b)[i], std::log(2.0) / kHalfTimeN2[k], 1e-7);
        EXPECT_NEAR(P::kHe(b)[i], std::log(2.0) / kHalfTimeHe[k], 1e-7);
    }
}

// Runs the test once per model, named B for false and C for true.
INSTANTIATE_TEST_SUITE_P(ZHL16, Coefficients, ::testing::Values(false, true),
                         [](const auto &p) { return p.param ? "C" : "B"; });

} // namespace
