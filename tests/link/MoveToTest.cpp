/*
 * Checks how MoveAircraftTo places the aircraft: it reads the pause state, pauses a running
 * simulator, writes the position and resumes it. Each test runs the move against an in-process
 * Engine and looks at the result, the model and the recorded batches. The work is done on the
 * test's own thread, so the engine is read without its mutex. Failures are injected by the number
 * of the exchange, which ties those tests to this order of steps.
 */
#include "link/MoveTo.h"

#include "EngineTransport.h"
#include "link/FsuipcOffsets.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Engine;
using test::TransportTo;

fsim::FlightModelSettings Started(bool paused) {
    fsim::FlightModelSettings settings;
    settings.paused = paused;
    return settings;
}

// Each batch as "r:offset" / "w:offset=first byte" items, for comparing sequences.
std::vector<std::vector<std::string>> Sequence(const Engine& engine) {
    // Built from the batches the engine has processed, in their order. An exchange that was made
    // to fail is not among them, so processCalls can be higher than the number of rows.
    std::vector<std::vector<std::string>> out;
    for (const SimBatch& batch : engine.processed) {
        std::vector<std::string> items;
        for (const BatchItem& item : batch.items()) {
            char text[32];
            if (item.op == BatchOp::Read)
                std::snprintf(text, sizeof text, "r:%04X", item.offset);
            else
                std::snprintf(text, sizeof text, "w:%04X=%d", item.offset,
                              static_cast<int>(item.data[0]));
            items.emplace_back(text);
        }
        out.push_back(items);
    }
    return out;
}

TEST(MoveTo, ARunningSimulatorIsPausedMovedAndResumed) {
    auto engine = std::make_shared<Engine>(Started(false));
    CFlightSimLink link(TransportTo(engine));
    RecordingNotifier notifier;
    EXPECT_EQ(MoveAircraftTo(link, 10.5, -20.25, notifier), MoveResult::Moved);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_NEAR(engine->model.own.latitude, 10.5, 1e-9);
    EXPECT_NEAR(engine->model.own.longitude, -20.25, 1e-9);
    EXPECT_FALSE(engine->model.own.paused);

    const auto sequence = Sequence(*engine);
    // Four exchanges: read the pause state, write 1, move, write 0. The read has to come first,
    // since it decides whether the two pause writes take place.
    ASSERT_EQ(sequence.size(), 4u);
    EXPECT_EQ(sequence[0], (std::vector<std::string>{"r:0262"}));
    EXPECT_EQ(sequence[1], (std::vector<std::string>{"w:0262=1"}));
    ASSERT_EQ(sequence[2].size(), 4u);
    // Cut before the equals sign, because the first byte of an encoded coordinate says nothing
    // useful here; the model's position was checked above.
    EXPECT_EQ(sequence[2][0].substr(0, 6), "w:0560");
    EXPECT_EQ(sequence[2][1].substr(0, 6), "w:0568");
    EXPECT_EQ(sequence[3], (std::vector<std::string>{"w:0262=0"}));
    ASSERT_EQ(engine->messages.size(), 1u);
    EXPECT_EQ(engine->messages[0].text, "Kiv moved the aircraft");
    EXPECT_EQ(engine->messages[0].seconds, -5);
}

TEST(MoveTo, APausedSimulatorStaysPaused) {
    auto engine = std::make_shared<Engine>(Started(true));
    CFlightSimLink link(TransportTo(engine));
    RecordingNotifier notifier;
    EXPECT_EQ(MoveAircraftTo(link, -45, 170, notifier), MoveResult::Moved);
    EXPECT_TRUE(engine->model.own.paused);
    EXPECT_NEAR(engine->model.own.latitude, -45, 1e-9);
    const auto sequence = Sequence(*engine);
    // Just the read and the move. A resume here would set a simulator going that its user had
    // paused.
    ASSERT_EQ(sequence.size(), 2u) << "no pause writes";
    EXPECT_EQ(sequence[1].size(), 4u);
}

TEST(MoveTo, NoSimulatorSaysSo) {
    auto engine = std::make_shared<Engine>(Started(false));
    engine->running = false;
    CFlightSimLink link(TransportTo(engine));
    RecordingNotifier notifier;
    EXPECT_EQ(MoveAircraftTo(link, 1, 2, notifier), MoveResult::NoSimulator);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Can't find FlightSim. Is it running?");
}

TEST(MoveTo, AnUnreadPauseStateMovesNothingAndNeverResumesAPausedSimulator) {
    auto engine = std::make_shared<Engine>(Started(true));
    // Exchange 1 is the read of the pause state. Without its answer the move stops there, as the
    // single call below shows.
    engine->failingProcesses = {1};
    CFlightSimLink link(TransportTo(engine));
    RecordingNotifier notifier;
    EXPECT_EQ(MoveAircraftTo(link, 1, 2, notifier), MoveResult::Failed);
    EXPECT_TRUE(engine->processed.empty());
    EXPECT_TRUE(engine->model.own.paused);
    EXPECT_EQ(engine->processCalls, 1);
}

TEST(MoveTo, AFailedMoveStillResumesWhatItPaused) {
    auto engine = std::make_shared<Engine>(Started(false));
    // Exchange 3 is the move, after the read and the pause. The fourth call is the resume, which
    // must follow even though the result is Failed.
    engine->failingProcesses = {3};
    CFlightSimLink link(TransportTo(engine));
    RecordingNotifier notifier;
    EXPECT_EQ(MoveAircraftTo(link, 1, 2, notifier), MoveResult::Failed);
    EXPECT_FALSE(engine->model.own.paused);
    EXPECT_EQ(engine->processCalls, 4);
}

TEST(MoveTo, Fs6LayoutMovesWithoutAMessage) {
    // The second argument selects the FS6 layout. Its move batch has two items where the other
    // layout has four, and no message reaches the engine.
    auto engine = std::make_shared<Engine>(Started(true), true);
    CFlightSimLink link(TransportTo(engine));
    RecordingNotifier notifier;
    EXPECT_EQ(MoveAircraftTo(link, 12, 34, notifier), MoveResult::Moved);
    EXPECT_NEAR(engine->model.own.longitude, 34, 1e-9);
    EXPECT_TRUE(engine->messages.empty());
    EXPECT_EQ(Sequence(*engine)[1].size(), 2u);
}

} // namespace
} // namespace kiv
