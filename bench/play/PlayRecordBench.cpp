// play_bench --record: every ranked task played twice by the scripted aimer, without and with
// replay recording; prints the median frame time of both and the size of the stored replay.
// The two kinds of run alternate, twice each, and the lower median of each kind is kept: the
// machine's own noise between runs is larger than what recording costs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/play/PlayBenchRun.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Files.h"
#include "engine/testing/Harness.h"
#include "game/results/ResultHandOver.h"
#include "game/results/Replays.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/GameList.h"
#include "scenes/PlayScene.h"
#include "scenes/targets/TargetTemplates.h"

int RunRecordBench() {
    engine::Harness harness(engine::Harness::Options{kPlayBenchFrameSeconds, 12345, true});
    engine::InputInjector::SetMousePresent(false);
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
    Properties::instance->countDown = 0;
    scenes::RegisterTargetTemplates();
    scenes::RegisterPlayScenes();

    for (const auto& task : GameList::GetRankedTasks()) {
        double plain = 1e300, recorded = 1e300;
        for (int round = 0; round < 2; ++round) {
            Properties::instance->enableReplay = false;
            plain = std::min(plain, PlayBenchPercentile(PlayBenchRun(harness, task), 0.5));
            Properties::instance->enableReplay = true;
            ResultHandOver::replayMetadata.reset();
            recorded = std::min(recorded, PlayBenchPercentile(PlayBenchRun(harness, task), 0.5));
        }
        uint64_t bytes = 0;
        if (ResultHandOver::replayMetadata)
            if (auto path = Replays::GetFileOfReplay(*ResultHandOver::replayMetadata))
                bytes = engine::Files::ReadAllBytes(*path).size();
        std::printf("task=%s median_us=%.2f record_median_us=%.2f replay_bytes=%llu\n",
                    task->TaskId().c_str(), plain, recorded, (unsigned long long)bytes);
        std::fflush(stdout);
    }
    return 0;
}
