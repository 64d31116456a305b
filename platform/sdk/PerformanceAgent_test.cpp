/*
 * Checks which tokens start the agent and where the token setting is read from. The start test
 * uses a new agent for each case, while the setting test uses the shared one and changes the
 * environment.
 */
#include "platform/sdk/PerformanceAgent.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class PerformanceAgentTest : public KestoTest {
protected:
    void TearDown() override
    {
        // The variable belongs to the whole process, so it would otherwise reach the next test.
        unsetenv(PerformanceAgent::tokenVariable);
        KestoTest::TearDown();
    }
};

const std::string goodToken = "AA" + std::string(40, 'f');

TEST_F(PerformanceAgentTest, StartsOnceAndOnlyWithAWellFormedToken)
{
    struct Case {
        std::string token;
        bool starts;
    };
    // The refused tokens miss the rule by one step each: 41 and 43 characters around the required
    // 42, a digit among the two letters, and a "g" among the hexadecimal digits.
    const Case cases[] = {
        {goodToken, true},
        {"zq0123456789abcdefABCDEF0123456789abcdef01", true},
        {"", false},
        {"AA" + std::string(39, 'f'), false},
        {"AA" + std::string(41, 'f'), false},
        {"A1" + std::string(40, 'f'), false},
        {"AA" + std::string(39, 'f') + "g", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // A new agent each time, since one that has started refuses every later token.
        PerformanceAgent agent;
        EXPECT_EQ(agent.startWithApplicationToken(c.token), c.starts);
        EXPECT_EQ(agent.isStarted(), c.starts);
        if (c.starts) {
            EXPECT_EQ(agent.startedToken(), c.token);
            EXPECT_FALSE(agent.startWithApplicationToken(goodToken)) << "a second start";
        }
    }
}

TEST_F(PerformanceAgentTest, TheTokenIsASettingWithNoneBuiltIn)
{
    auto& agent = PerformanceAgent::shared();
    EXPECT_FALSE(agent.applicationToken());
    setenv(PerformanceAgent::tokenVariable, "", 1);
    EXPECT_FALSE(agent.applicationToken());
    setenv(PerformanceAgent::tokenVariable, goodToken.c_str(), 1);
    EXPECT_EQ(agent.applicationToken(), goodToken);
    // One set by the run command or a test wins; an empty one means none.
    agent.setApplicationToken("BB" + std::string(40, '0'));
    EXPECT_EQ(agent.applicationToken(), "BB" + std::string(40, '0'));
    // The environment still holds goodToken here, so this shows that an empty setting does not
    // fall back to it.
    agent.setApplicationToken(std::string());
    EXPECT_FALSE(agent.applicationToken());
}

} // namespace
