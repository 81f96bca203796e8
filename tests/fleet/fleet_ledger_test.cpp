// The fleet ledger on both back ends: which row a radio gets, leases that run out and the radio
// left behind, loading over a ledger in use, many stations claiming at once, and no secret in what
// the ledger shows. Also the row's stored form and the refused server addresses.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "ledger_fixture.h"
#include "platform/unicode.h"

namespace {

std::vector<LedgerRow> Rows(const std::vector<std::pair<std::string, std::string>>& radios) {
    std::vector<LedgerRow> rows;
    unsigned line = 2;
    for (const auto& [radio, name] : radios) {
        rows.push_back({0, line++, radio, "disp_name_01\t" + name + "\naccess_pass\tS3cr3t" + name + "\n"});
    }
    return rows;
}

class FleetLedgerTest : public LedgerTest {};

TEST_P(FleetLedgerTest, ARadioTakesItsOwnRowThenTheStarRowsInOrder) {
    auto ledger = Open();
    ASSERT_TRUE(ledger->Load(Rows({{"*", "A"}, {"111", "B"}, {"*", "C"}}), false).ok());
    struct Case {
        const char* iccid;
        unsigned line;  // 0: none
        bool skip;
        const char* reason;
    } cases[] = {
        {"111", 3, false, ""},                          // its own row, though listed later
        {"222", 2, false, ""},                          // the first "*" row
        {"111", 0, false, "its row is taken already"},  // the same radio on another cable
        {"333", 4, false, ""},                          // the next "*" row
        {"444", 0, false, "no row of the fleet is left for this radio"},
    };
    std::map<std::string, std::string> tokens;
    for (const auto& c : cases) {
        LedgerClaim claim;
        ASSERT_TRUE(ledger->Claim("s1", "/dev/a", c.iccid, 60000, claim).ok()) << c.iccid;
        EXPECT_EQ(claim.line, c.line) << c.iccid;
        EXPECT_EQ(claim.skip, c.skip) << c.iccid;
        EXPECT_EQ(claim.reason, c.reason) << c.iccid;
        if (claim.rowId) {
            tokens[c.iccid] = claim.token;
        }
    }
    LedgerOutcome done{"s1", "/dev/a", "TLV-700", "111", 3, now, now + 1000, "done", "", "b.ini", "same"};
    ASSERT_TRUE(ledger->Finish(tokens["111"], done).ok());
    LedgerOutcome failed{"s1", "/dev/a", "TLV-700", "222", 2, now, now + 1000, "failed", "write: x", "", ""};
    ASSERT_TRUE(ledger->Finish(tokens["222"], failed).ok());

    // The done radio is skipped; the failed one's row went back and serves the next radio.
    LedgerClaim again;
    ASSERT_TRUE(ledger->Claim("s2", "/dev/b", "111", 60000, again).ok());
    EXPECT_TRUE(again.skip);
    EXPECT_EQ(again.rowId, 0);
    ASSERT_TRUE(ledger->Claim("s2", "/dev/b", "555", 60000, again).ok());
    EXPECT_EQ(again.line, 2u);

    LedgerStatus s;
    ASSERT_TRUE(ledger->Status(s).ok());
    EXPECT_EQ(s.rows, 3u);
    EXPECT_EQ(s.done, 1u);
    EXPECT_EQ(s.inProgress, 2u);
    EXPECT_EQ(s.left, 0u);
    EXPECT_EQ(s.failed, 1u);
}

TEST_P(FleetLedgerTest, AStationThatStopsGivesItsRowBackAfterTheLeaseAndItsRadioIsReported) {
    auto dead = Open();
    auto alive = Open();
    ASSERT_TRUE(dead->Load(Rows({{"*", "A"}, {"*", "B"}}), false).ok());
    LedgerClaim lost, kept;
    ASSERT_TRUE(dead->Claim("dead", "/dev/a", "111", 10000, lost).ok());
    ASSERT_TRUE(alive->Claim("alive", "/dev/b", "222", 10000, kept).ok());
    ASSERT_EQ(lost.line, 2u);

    // Renewed, the live station's claim outlasts its first lease; the other's runs out.
    now += 8000;
    ASSERT_TRUE(alive->Renew(kept.token, 10000).ok());
    now += 8000;
    LedgerStatus s;
    ASSERT_TRUE(alive->Status(s).ok());
    EXPECT_EQ(s.inProgress, 1u);
    EXPECT_EQ(s.left, 1u);

    LedgerClaim taken;
    ASSERT_TRUE(alive->Claim("alive", "/dev/c", "333", 10000, taken).ok());
    EXPECT_EQ(taken.line, 2u);
    ASSERT_TRUE(
        alive->Finish(taken.token, {"alive", "/dev/c", "", "333", 2, now, now, "done", "", "", "same"}).ok());

    // The stopped station comes back: its claim is gone, and it is told so.
    EXPECT_EQ(dead->Renew(lost.token, 10000).code, kErrNotFound);
    EXPECT_EQ(
        dead->Finish(lost.token, {"dead", "/dev/a", "", "111", 2, now, now, "done", "", "", "same"}).code,
        kErrNotFound);

    std::vector<LedgerOutcome> outcomes;
    ASSERT_TRUE(alive->Outcomes(outcomes).ok());
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].result, kLedgerAbandoned);
    EXPECT_EQ(outcomes[0].station, "dead");
    EXPECT_EQ(outcomes[0].iccid, "111");
    EXPECT_EQ(outcomes[0].line, 2u);
    EXPECT_NE(outcomes[0].reason.find("half-written"), std::string::npos);
    ASSERT_TRUE(alive->Status(s).ok());
    EXPECT_EQ(s.done, 1u);
}

TEST_P(FleetLedgerTest, ARadioBackFromAStoppedStationGetsTheRowItHadBefore) {
    auto ledger = Open();
    ASSERT_TRUE(ledger->Load(Rows({{"*", "A"}, {"*", "B"}, {"*", "C"}}), false).ok());
    LedgerClaim first, second;
    ASSERT_TRUE(ledger->Claim("dead", "/dev/a", "111", 1000, first).ok());
    ASSERT_TRUE(ledger->Claim("dead", "/dev/b", "222", 1000, second).ok());
    now += 5000;
    LedgerClaim back;
    ASSERT_TRUE(ledger->Claim("alive", "/dev/c", "222", 1000, back).ok());
    EXPECT_EQ(back.line, second.line);
}

TEST_P(FleetLedgerTest, LoadingOverRowsInUseNeedsReplace) {
    auto ledger = Open();
    ASSERT_TRUE(ledger->Load(Rows({{"*", "A"}}), false).ok());
    ASSERT_TRUE(ledger->Load(Rows({{"*", "A"}, {"*", "B"}}), false).ok());  // nothing claimed yet
    LedgerClaim claim;
    ASSERT_TRUE(ledger->Claim("s1", "/dev/a", "111", 60000, claim).ok());
    const ErrorInfo refused = ledger->Load(Rows({{"*", "C"}}), false);
    EXPECT_EQ(refused.code, kErrAccessDenied);
    std::vector<LedgerRow> rows;
    ASSERT_TRUE(ledger->Rows(rows).ok());
    EXPECT_EQ(rows.size(), 2u);  // untouched
    ASSERT_TRUE(ledger->Load(Rows({{"*", "C"}}), true).ok());
    ASSERT_TRUE(ledger->Rows(rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].values.find("C"), std::string::npos);
}

TEST_P(FleetLedgerTest, StationsClaimingAtOnceNeverShareARow) {
    const int kRows = 120, kStations = 6;
    {
        std::vector<std::pair<std::string, std::string>> radios(kRows, {"*", "x"});
        ASSERT_TRUE(Open()->Load(Rows(radios), false).ok());
    }
    std::vector<std::vector<int64_t>> claimed(kStations);
    std::vector<std::thread> stations;
    for (int s = 0; s < kStations; ++s) {
        stations.emplace_back([&, s] {
            auto ledger = Open(LedgerWallClock);
            if (!ledger) {
                return;
            }
            for (int n = 0;; ++n) {
                LedgerClaim claim;
                const std::string iccid = std::to_string(s) + "-" + std::to_string(n);
                const ErrorInfo e = ledger->Claim("s" + std::to_string(s), "/dev/p", iccid, 60000, claim);
                ASSERT_TRUE(e.ok()) << e.detail;
                if (!claim.rowId) {
                    break;
                }
                claimed[static_cast<size_t>(s)].push_back(claim.rowId);
                ASSERT_TRUE(ledger
                                ->Finish(claim.token,
                                         {"s", "/dev/p", "", iccid, claim.line, 0, 0, "done", "", "", ""})
                                .ok());
            }
        });
    }
    for (auto& t : stations) {
        t.join();
    }
    std::multiset<int64_t> all;
    for (const auto& c : claimed) {
        all.insert(c.begin(), c.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(std::set<int64_t>(all.begin(), all.end()).size(), all.size()) << "a row was claimed twice";
}

TEST_P(FleetLedgerTest, StatusAndReportShowNoSecretAndTheRate) {
    auto ledger = Open();
    ASSERT_TRUE(ledger->Load(Rows({{"*", "A"}, {"*", "B"}, {"*", "C"}, {"*", "D"}}), false).ok());
    for (const char* iccid : {"111", "222", "333"}) {
        LedgerClaim claim;
        ASSERT_TRUE(ledger->Claim("bench-1", "/dev/a", iccid, 60000, claim).ok());
        now += 60000;  // a radio a minute
        ASSERT_TRUE(ledger
                        ->Finish(claim.token, {"bench-1", "/dev/a", "TLV-700", iccid, claim.line, now - 60000,
                                               now, "done", "", "/b/" + std::string(iccid) + ".ini", "same"})
                        .ok());
    }
    LedgerStatus s;
    ASSERT_TRUE(ledger->Status(s).ok());
    EXPECT_EQ(s.done, 3u);
    EXPECT_EQ(s.left, 1u);
    EXPECT_NEAR(s.perHour, 60.0, 0.5);
    EXPECT_EQ(s.secondsLeft, 60);
    ASSERT_EQ(s.stations.size(), 1u);
    EXPECT_EQ(s.stations[0].done, 3u);

    std::vector<LedgerOutcome> outcomes;
    ASSERT_TRUE(ledger->Outcomes(outcomes).ok());
    const std::string report = LedgerReportCsv(outcomes);
    const std::string status = DescribeLedgerStatus(s);
    EXPECT_NE(report.find("bench-1,/dev/a,TLV-700,111,2,"), std::string::npos) << report;
    EXPECT_NE(status.find("station bench-1: done 3"), std::string::npos) << status;
    for (const std::string& shown : {report, status}) {
        EXPECT_EQ(shown.find("S3cr3t"), std::string::npos) << shown;
    }
}

TALVERO_BOTH_LEDGERS(FleetLedgerTest);

TEST(FleetLedgerForm, ARowSurvivesTheLedgerWithOddValuesAndCertificates) {
    FleetRow row;
    row.line = 7;
    row.radio = u"8981100000000000011";
    row.values = {{*FindSettingByKey(u"disp_name_01"), u"tab\there\\n"},
                  {*FindSettingByKey(u"access_pass"), u"line\nbreak\r"}};
    row.certs[1] = FleetCert{"/certs/a,b.p12", std::u16string(u"p\\w")};
    const LedgerRow stored{1, 7, "8981100000000000011", SerializeFleetRow(row)};
    FleetRow back;
    ASSERT_TRUE(DeserializeFleetRow(stored, back));
    EXPECT_EQ(back.line, 7u);
    EXPECT_EQ(back.radio, row.radio);
    EXPECT_EQ(back.values, row.values);
    ASSERT_TRUE(back.certs[1]);
    EXPECT_EQ(back.certs[1]->path, "/certs/a,b.p12");
    EXPECT_EQ(back.certs[1]->password, row.certs[1]->password);
    EXPECT_FALSE(back.certs[0]);

    for (const char* bad : {"no_such_key\tx\n", "disp_name_01\tx", "disp_name_01 x\n",
                            "disp_name_01\tbad\\q\n", "cert_password_01\tx\n"}) {
        EXPECT_FALSE(DeserializeFleetRow({1, 2, "*", bad}, back)) << bad;
    }
}

TEST(FleetLedgerAddress, APasswordInTheAddressOrANetworkWithoutTlsIsRefused) {
    struct Case {
        const char* address;
        const char* says;
    } cases[] = {
        {"postgresql://user:secret@db.example/fleet", "holds a password"},
        {"postgresql:///fleet?host=/run/postgresql&password=secret", "holds a password"},
        {"postgresql://db.example/fleet?sslmode=disable", "needs TLS"},
        {"postgresql://db.example/fleet?sslmode=prefer", "needs TLS"},
        {"postgresql://db.example/fleet?bogus=1", "ledger address"},
    };
    for (const auto& c : cases) {
        ErrorInfo e;
        EXPECT_FALSE(OpenFleetLedger(c.address, {}, e)) << c.address;
        EXPECT_NE(e.detail.find(c.says), std::string::npos) << e.detail;
        EXPECT_EQ(e.detail.find("secret"), std::string::npos) << e.detail;
    }
}

TEST(FleetLedgerAddress, APasswordFileOthersCanReadIsRefused) {
    TempDir dir;
    const std::string path = dir.Write("password", "Hush1234\n");
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    LedgerAccess access;
    access.passwordFile = path;
    ErrorInfo e;
    EXPECT_FALSE(OpenFleetLedger("postgresql:///fleet?host=" + dir.Path(), access, e));
    EXPECT_NE(e.detail.find("other users can read"), std::string::npos) << e.detail;
    EXPECT_EQ(e.detail.find("Hush"), std::string::npos) << e.detail;
}

TEST(FleetLedgerFile, ANewLedgerFileIsPrivate) {
    TempDir dir;
    ErrorInfo e;
    auto ledger = OpenFleetLedger(dir.Path() + "/new.db", {}, e);
    ASSERT_TRUE(ledger) << e.detail;
    EXPECT_EQ(std::filesystem::status(dir.Path() + "/new.db").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
