#pragma once
// The demolition family: a heavy wrecking ball on a stand is aimed with the
// cursor and thrown once at a structure of blocks; when everything rests, the
// share of blocks that left the play area is the score. This base loads the
// family's pictures and sounds and holds the rules the four levels share.
#include <span>

#include "games/shared/FamilyGame.h"
#include "games/shared/LevelFile.h"

class PhysicsWorld;
class Wiper;

namespace breaker {

// Index of each body picture in FamilyGame::pictures (the body tables name these).
enum Picture : int {
    PIC_TITLE,
    PIC_BALL_STAND,
    PIC_BALL,
    PIC_TUTORIAL_GROUND,
    PIC_TUTORIAL_BRICK,
    PIC_S1_BASE,
    PIC_S1_BLOCK,
    PIC_S2_BASE,
    PIC_S2_PIECE1,
    PIC_S2_PIECE2,
    PIC_S2_PIECE3,
    PIC_S2_PIECE4,
    PIC_S2_PIECE5,
    PIC_S2_PIECE6,
    PIC_S2_PIECE7,
    PIC_S3_BASE,
    PIC_S3_PIECE1,
    PIC_S3_PIECE2,
    PIC_S3_PIECE3,
    PIC_S3_RUBBER_EXTRA_LARGE,
    PIC_S3_RUBBER_LARGE,
    PIC_RUBBER_SMALL,
    PIC_S4_BRICK,
    PIC_S4_BASE,
    PIC_S4_WALL,
    PIC_COUNT,
};

// The wrecking ball of the tutorial: heavy, slightly bouncy, grippy (the levels' files
// give theirs the same).
constexpr BodyRecord WreckingBallAt(int x, int y) {
    return {BodyKind::DynamicCircle, x, y, 35, 0, 0.0f, 5.0f, 0.3f, 1.0f, PIC_BALL};
}

// The family's body pictures, with the names level files give them.
std::span<const PictureFile> BodyPictures();
// What a demolition level file may name, and the classes that play them.
const level_file::FamilyNames& LevelNames();

}  // namespace breaker

class BreakerGame : public FamilyGame {
public:
    BreakerGame();
    void LoadResources() override;
    // A level's frame: build, aim and throw, score, retry or leave.
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    // Background, bodies, key help, aim line and, once settled, the score board.
    void Draw(PhysicsWorld& world, Wiper& transition) override;

    // The pointer as this pass's Update read it: the aim, the throw and the line drawn.
    ClickState pointer;
    int ballX = 0;
    int ballY = 0;
    float aimX = 0;
    float aimY = 0;
    bool aimLineShown = false;
    // Touch: the finger on the glass went down within the reach and holds the ball;
    // dragged past the reach, it throws at full strength (a cursor never does).
    bool grabbed = false;
    bool fullStrength = false;
    // A finger that went down on nothing aimable: the ring the ball can be grabbed within.
    bool reachShown = false;
    int fallenCount = 0;
    int blockCount = 0;
    int scorePercent = 0;
    SoundClip pistolSound;
    // The ball has not been thrown in this attempt (levels only).
    bool ballReady = true;
    int wreckingBallId = 0;
    // This attempt's score beat the level's best (shown under the score).
    bool newBest = false;

    // The throw reaches only this far from the ball's centre (strictly less).
    static constexpr float kThrowReach = 200.0f;

    // A level from its file: its bodies, the ball among them, and its scoring.
    BreakerGame(int formId, const level_file::Level& level);

protected:

    // Reads the ball's centre and sets aimX/aimY to the cursor minus the ball.
    // Returns the cursor's distance from the ball.
    float AimAt(PhysicsWorld& world, int ballId);

    // Builds the scene's records in order, then the wrecking ball; returns the ball's id.
    int BuildSceneAndBall(PhysicsWorld& world, std::span<const BodyRecord> scene,
                          const BodyRecord& ball);
    // Builds the level's bodies in the file's order, the ball as a bullet; returns the ball's id.
    int BuildLevel(PhysicsWorld& world);
    void LaunchWreckingBall(PhysicsWorld& world);
    void UpdateDemolitionResult(PhysicsWorld& world);
    void ResetAttempt() override;
    // A throw is done once its score shows; there is no losing.
    bool AttemptWon() const override { return resultShown; }

    // Where the finger went down decides whether it holds the ball (call every pass it may).
    void FollowFinger(float distance);
    // Aims at the ball with the cursor or finger and throws on a click: within the
    // reach the aim itself is the push, for a finger that holds the ball anything
    // past it is full strength in its direction. Sets what the aim draws; true once thrown.
    bool TryThrow(PhysicsWorld& world, int ballId);

    // The aim line, and the reach ring where a finger found nothing to aim.
    void DrawAimLine();
    void DrawReach();

private:
    level_file::Level level;
    // The level's bodies the score counts: every moving body but the ball.
    int countedBlocks = 0;
    // Frames since this attempt's throw (0 before it), counted up to the longest wait.
    int framesSinceThrow = 0;
};
