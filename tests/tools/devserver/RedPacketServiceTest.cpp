// The red-envelope routes over HTTPS, as the game's client drives them.
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/RedPacketService.h"

namespace devserver_test {

using devserver::RedPacketService;
using RedPacketServiceTest = DevServerFixture;

namespace {

const nlohmann::json kEmpty = nlohmann::json::object();
const nlohmann::json kForm = {{"cashNum", 30.0},
                              {"aliPayAccount", "dev@example.com"},
                              {"phoneNumber", "13800000000"},
                              {"realName", "测试"}};

}  // namespace

TEST_F(RedPacketServiceTest, AnswersADeviceThatNeverLoggedInWithATip) {
    for (const char* route : {"look/ad/v2", "cash/v2", "cash/trigger/v2", "cash/record/v2"}) {
        SCOPED_TRACE(route);
        // The trigger route gets the complete form, so its tip is due to the unknown device and
        // not to a missing field.
        const auto r =
            Link(route, std::string(route) == "cash/trigger/v2" ? kForm : kEmpty, "stranger");
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body.rfind("TIPS:", 0), 0u) << r.body;
    }
    // The refused calls must not create a player for "stranger" as a side effect.
    EXPECT_TRUE(server_->Store().Players(10).empty());
}

TEST_F(RedPacketServiceTest, LoginKeepsOnePlayerPerDevice) {
    const nlohmann::json first = Login("udid-1");
    EXPECT_GT(first["id"].get<int64_t>(), 0);
    EXPECT_EQ(first["sumCash"], 0.0);
    EXPECT_EQ(first["hasRedPacket"], true);  // a new player's first envelope waits
    EXPECT_EQ(first["surplusTurntableNum"], 5);
    EXPECT_EQ(first["cashLimit"], 30);
    const nlohmann::json again = Login("udid-1");
    EXPECT_EQ(again["id"], first["id"]);
    EXPECT_EQ(again["hasRedPacket"], true);  // still waiting, not granted twice
    EXPECT_NE(Login("udid-2")["id"], first["id"]);
    // Both logins are counted, while the second adds no grant because the first envelope has not
    // been opened yet.
    EXPECT_EQ(server_->Store().FindByUdid("udid-1")->logins, 2);
    EXPECT_EQ(server_->Store().FindByUdid("udid-1")->grants, 1);
    // Once opened, a later login grants nothing by itself.
    ASSERT_EQ(Link("cash/v2", kEmpty).status, 200);
    EXPECT_EQ(Login("udid-1")["hasRedPacket"], false);
}

TEST_F(RedPacketServiceTest, EnvelopeIsGrantedOpenedOnceAndAddedToTheBalance) {
    Login();
    const double first = Link("cash/v2", kEmpty).Json()["redMoney"];  // the login's envelope
    // Opening before any grant is refused with a tip.
    EXPECT_EQ(Link("cash/v2", kEmpty).body.rfind("TIPS:", 0), 0u);
    bool granted = false;
    // A look at an ad may grant nothing, so up to 20 are tried, stopping at the first grant.
    for (int i = 0; i < 20 && !granted; ++i)
        granted = Link("look/ad/v2", {{"currentPassedID", -1}}).Json()["hasRedPacket"];
    ASSERT_TRUE(granted);
    // A waiting envelope stays granted and shows at login.
    EXPECT_EQ(Link("look/ad/v2", {{"currentPassedID", -1}}).Json()["hasRedPacket"], true);
    EXPECT_EQ(Login()["hasRedPacket"], true);

    const nlohmann::json opened = Link("cash/v2", kEmpty).Json();
    EXPECT_GT(first, 0.0);
    EXPECT_GT(opened["redMoney"].get<double>(), 0.0);
    EXPECT_NEAR(opened["sumCash"].get<double>(), first + opened["redMoney"].get<double>(), 1e-9);
    EXPECT_EQ(opened["hasRedPacket"], false);
    EXPECT_EQ(Link("cash/v2", kEmpty).body.rfind("TIPS:", 0), 0u);
    EXPECT_EQ(Login()["sumCash"], opened["sumCash"]);
    const auto p = server_->Store().FindByUdid("udid-1");
    // Two openings, the login's envelope and the ad's; the refused cash/v2 calls are not counted.
    // The look and the login made while an envelope waited added no grant either.
    EXPECT_EQ(p->opens, 2);
    EXPECT_EQ(p->grants, 2);
}

TEST_F(RedPacketServiceTest, EnvelopesShrinkTowardsTheLimit) {
    devserver::DevRandom random(1);
    RedPacketService service(
        server_->Store(), [] { return kStartMs; }, random);
    struct Case {
        int64_t balance;
        int64_t lo;
        int64_t hi;  // inclusive
    };
    // Amounts are in cents, so the limit is 3000. At 2000 the rest is 1000, and 10% to 30% of it
    // gives 100 to 300. At 2900 that share would be 10 to 30, yet the whole 100 is expected, so
    // the balance lands on the limit instead of creeping up to it.
    const Case cases[] = {
        {0, 300, 900},                   // 10% to 30% of the 30 yuan left
        {2000, 100, 300},                // of 10 yuan left
        {2900, 100, 100},                // the last yuan comes in one envelope
        {2950, 50, 50},   {3000, 1, 1},  // at or past the limit: a cent
        {3500, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        for (int i = 0; i < 50; ++i) {
            const int64_t cents = service.EnvelopeCents(c.balance);
            EXPECT_GE(cents, c.lo);
            EXPECT_LE(cents, c.hi);
        }
    }
}

TEST_F(RedPacketServiceTest, WithdrawalNeedsTheLimitAndLeavesARecord) {
    Login();
    // No withdrawal yet: an empty reply, which the game takes as "no record".
    EXPECT_EQ(Link("cash/record/v2", kEmpty).status, 204);
    // The login's envelope is still unopened, so the balance is 0 and even a complete form is
    // refused.
    const nlohmann::json refused = Link("cash/trigger/v2", kForm).Json();
    EXPECT_EQ(refused["isCash"], false);
    EXPECT_FALSE(refused["TIP"].get<std::string>().empty());

    double balance = 0;
    // Envelopes are won and opened through the routes until the balance reaches 30; a look without
    // a grant leaves the balance as it was. The cap of 400 rounds turns a stall into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 400 && balance < 30.0; ++i) {
        if (!Link("look/ad/v2", {{"currentPassedID", -1}}).Json()["hasRedPacket"]) continue;
        balance = Link("cash/v2", kEmpty).Json()["sumCash"];
    }
    ASSERT_GE(balance, 30.0);
    nlohmann::json incomplete = kForm;
    incomplete["realName"] = "";
    // A blank name is refused even with enough money, and must leave the balance alone, because
    // the accepted withdrawal below still starts from it.
    EXPECT_EQ(Link("cash/trigger/v2", incomplete).Json()["isCash"], false);

    // Moves the time on, so that createTime shows the moment of the withdrawal and not the start
    // time.
    now_ += 1234;
    const nlohmann::json accepted = Link("cash/trigger/v2", kForm).Json();
    EXPECT_EQ(accepted["isCash"], true);
    EXPECT_NEAR(accepted["surplusCash"].get<double>(), balance - 30.0, 1e-9);
    const std::string uuid = accepted["uuid"];
    ASSERT_EQ(uuid.size(), 36u);
    // In the 8-4-4-4-12 text of a UUID, index 14 opens the third group and holds the version
    // digit; 4 means random.
    EXPECT_EQ(uuid[14], '4');

    const nlohmann::json record = Link("cash/record/v2", kEmpty).Json();
    EXPECT_EQ(record["uuid"], uuid);
    EXPECT_EQ(record["cashNum"], 30);
    EXPECT_EQ(record["createTime"], std::to_string(kStartMs + 1234));
    EXPECT_NEAR(Login()["sumCash"].get<double>(), balance - 30.0, 1e-9);
    // The balance is below the limit again.
    EXPECT_EQ(Link("cash/trigger/v2", kForm).Json()["isCash"], false);
}

}  // namespace devserver_test
