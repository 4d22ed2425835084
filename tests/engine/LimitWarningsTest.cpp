// The one-shot limit warnings of the result waypoints.

#include "engine/DOLVmiscModule.h"
#include "engine/DivePlan.h"
#include "tests/engine/BuhlmannProbe.h"

namespace {

using namespace enginetest;
using P = ClassBuhlmannProbe;

class LimitWarnings : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        dive().MaxEnd = true;
        dive().PPO2High = true;
        dive().PPO2Low = true;
        start(engine);
    }
    void start(ClassBuhlmann &b)
    {
        P::Start(b, dive(), true);
        P::Into(b, out);
    }
    // A waypoint with the given ppO2 and END.
    void add(float ppO2, float end, bool isStop = false, ClassBuhlmann *b = nullptr)
    {
        P::AddResultWaypoint(b ? *b : engine, 10, ppO2, end, isStop);
    }
    // The boxes the engine's warnings make when they are shown.
    std::vector<FakeEngineHost::Box> shown(const ClassBuhlmann &b)
    {
        host.boxes.clear();
        ShowPlanWarnings(b.Warnings());
        return host.boxes;
    }
    ClassBuhlmann engine;
    ClassProfile out;
};

TEST_F(LimitWarnings, EachKindWarnsOncePerComputation)
{
    add(1.0f, 35); // END above 30
    add(1.0f, 40);
    dive().DecoPPO2 = 1.4f; // equal to the bottom's maximum, yet a limit of its own
    add(1.45f, 10); // ppO2 above 1.4 on a first level, then on a deeper one
    add(1.9f, 10);
    add(1.61f, 10, true); // on a stop: above the deco maximum
    add(0.1f, 10); // ppO2 below 0.18
    add(0.05f, 10);
    // The computation opens no box: its warnings are data until they are shown.
    EXPECT_TRUE(host.boxes.empty());
    const auto boxes = shown(engine);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "*StringID 6160*");
    EXPECT_NE(boxes[0].prompt.find("40"), std::string::npos);
    EXPECT_NE(boxes[0].prompt.find("30"), std::string::npos);
    EXPECT_EQ(boxes[0].buttons, vbOKOnly | vbExclamation);
    EXPECT_EQ(boxes[1].title, "*StringID 6161*");
    EXPECT_EQ(boxes[1].prompt, "*StringID 2406*1.90*StringID 2407*1.40*StringID 2408*\n\n"
                               "*StringID 2406*1.61*StringID 7095*1.40*StringID 2408*");
    EXPECT_EQ(boxes[2].title, "*StringID 6162*");
    EXPECT_NE(boxes[2].prompt.find("0.05"), std::string::npos);
    EXPECT_NE(boxes[2].prompt.find("0.18"), std::string::npos);

    // A new computation (a new engine) warns again, even with the same start procedure.
    ClassBuhlmann again;
    start(again);
    add(1.0f, 35, false, &again);
    EXPECT_EQ(again.Warnings().size(), 1u);
    // Restarting an engine does not clear its flags.
    start(engine);
    add(1.0f, 35);
    EXPECT_EQ(engine.Warnings().size(), 4u);
}

TEST_F(LimitWarnings, LimitsAreComparedAsRounded)
{
    add(1.404f, 30);  // 1.40 after rounding: not above 1.4; END exactly at the limit
    add(0.18f, 30);   // exactly the minimum
    EXPECT_TRUE(engine.Warnings().empty());
    add(1.406f, 30);  // 1.41
    const auto boxes = shown(engine);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].prompt.find("1.41"), std::string::npos);
}

TEST_F(LimitWarnings, StopsAreCheckedAgainstTheDecoLimit)
{
    add(1.604f, 10, true); // a stop: limit 1.6, and 1.60 after rounding
    EXPECT_TRUE(engine.Warnings().empty());
    add(1.606f, 10, true);
    EXPECT_EQ(engine.Warnings().size(), 1u);
}

// Every ppO2 the diver breathes is held to the minimum: a descent's at its start. Trimix
// 12/60 from the surface (0.12 bar there) is told; switched to at 10 m (0.24) it is not.
// The profile's lowest is the same value, and the plan is the one planned without the check.
TEST_F(LimitWarnings, AHypoxicGasIsHeldToTheMinimumFromTheStartOfItsDescent)
{
    const GasRecord tx = Gas("Trimix 12/60", 12, 60), ean50 = Gas("EAN50", 50, 0), o2 = Gas("Oxygen", 100, 0);
    TemplateRec t = dive();
    t.Gases = {Gas("Air", 21, 0), tx, ean50, o2};
    t.GasChanges = {Switch(ean50, 21), Switch(o2, 6)};
    t.MinPPO2 = 0.16f;
    t.MaxPPO2 = 1.6f;
    t.MaximalEND = 40;
    for (const float airTo : {0.0f, 10.0f}) {
        ClassProfile legs;
        if (airTo > 0)
            Leg(legs, airTo, airTo / 20, 20);
        Leg(legs, 70, (70 - airTo) / 20, 20, 1, tx.Name.c_str());
        Leg(legs, 70, 20, 0, 1, tx.Name.c_str());
        t.PPO2Low = true;
        const PlanResult warned = PlanDive(t, {}, legs, {});
        const float lowest = airTo > 0 ? 0.21f : 0.12f;
        EXPECT_NEAR(warned.Profile.LowestPPO2Breathed(), lowest, 1e-5f) << airTo;
        if (airTo > 0) {
            EXPECT_TRUE(warned.Warnings.empty()) << airTo;
        } else {
            ASSERT_EQ(warned.Warnings.size(), 1u);
            EXPECT_NEAR(warned.Warnings[0].Value, 0.12f, 1e-5f);
            EXPECT_EQ(PlanWarningText(warned.Warnings[0]), "*StringID 2406*0.12*StringID 2410*0.16*StringID 2408*");
        }
        t.PPO2Low = false;
        const PlanResult quiet = PlanDive(t, {}, legs, {});
        ASSERT_EQ(quiet.Profile.GetLength(), warned.Profile.GetLength());
        for (int16_t i = 0; i <= quiet.Profile.GetLength(); ++i)
            EXPECT_EQ(quiet.Profile.GetRunTime(i), warned.Profile.GetRunTime(i)) << i;
    }
}

} // namespace

namespace {

// One command running several computations: its refusals, then each kind once with its
// worst value, then its notice, after it has run.
TEST_F(LimitWarnings, ACommandShowsEachKindOnceWithItsWorstValue)
{
    const auto w = [](PlanWarningKind k, float v, float limit) { return PlanWarning{k, v, limit, true}; };
    PlanNotices command;
    command.AddWarnings({w(PlanWarningKind::ENDAbove, 35, 30), w(PlanWarningKind::PPO2Above, 1.5f, 1.4f)});
    PlanNotices nextDive;
    nextDive.AddWarnings({w(PlanWarningKind::ENDAbove, 52, 30), w(PlanWarningKind::PPO2Below, 0.15f, 0.18f),
                          w(PlanWarningKind::PPO2Below, 0.12f, 0.18f)});
    nextDive.Refusals = {"refused"};
    nextDive.Notice = "taken off";
    command.Merge(nextDive);
    EXPECT_TRUE(host.boxes.empty()) << "values until the command shows them";
    ShowPlanNotices(command);
    ASSERT_EQ(host.boxes.size(), 5u);
    EXPECT_EQ(host.boxes[0].prompt, "refused");
    EXPECT_EQ(host.boxes[0].buttons, vbCritical | vbOKOnly);
    EXPECT_NE(host.boxes[1].prompt.find("52"), std::string::npos) << host.boxes[1].prompt;
    EXPECT_NE(host.boxes[2].prompt.find("1.50"), std::string::npos) << host.boxes[2].prompt;
    EXPECT_NE(host.boxes[3].prompt.find("0.12"), std::string::npos) << host.boxes[3].prompt;
    EXPECT_EQ(host.boxes[4].prompt, "taken off");
}

} // namespace
