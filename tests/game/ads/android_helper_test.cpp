// The system helpers' exact texts and, off the phone, where they go: the toast overlay, the
// clipboard and the web-link opener.
#include "EngineFixture.h"

#include "Structure/CoreLayer/Helpers/AndroidHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using Structure::CoreLayer::Helpers::AndroidHelper;
using testing::ElementsAre;

// Recording fakes take the place of the toast, clipboard and web-link services, and the fixture
// installs them in the engine before a test body runs. A test then calls a static helper with the
// engine's services and reads back what reached each fake. The clipboard and link fakes return a
// switchable result, so the same helper can be driven down its success path and its fallback path.
struct Toasts final : engine::IToastService {
    void show(const std::string& message, double seconds) override {
        messages.push_back(message);
        durations.push_back(seconds);
    }
    std::vector<std::string> messages;
    std::vector<double> durations;
};

struct Clipboard final : engine::IClipboard {
    // The text is recorded before the result is returned, so a refused call still leaves an entry.
    bool setText(const std::string& t) override {
        texts.push_back(t);
        return works;
    }
    bool works = true;
    std::vector<std::string> texts;
};

struct WebLinks final : engine::IWebLinkOpener {
    bool open(const std::string& url) override {
        urls.push_back(url);
        return works;
    }
    bool works = true;
    std::vector<std::string> urls;
};

class AndroidHelperTest : public testing_support::EngineFixture {
protected:
    // The member initialisers below run before this body, so the three pointers are already set
    // when they are handed to the engine.
    AndroidHelperTest() {
        engine().services().toast = toasts;
        engine().services().clipboard = clipboard;
        engine().services().webLinks = links;
    }
    // The fixture keeps pointers of the concrete types to the objects the engine uses, so a test
    // can read the records and flip a result after installation.
    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    std::shared_ptr<WebLinks> links = std::make_shared<WebLinks>();
};

TEST(AndroidHelperTexts, TheInvitationAndTheStoreAddressAreExact) {
    EXPECT_EQ(AndroidHelper::subject,
              "Hey I am playing this awesome new game called Roadblitz,do give it try and enjoy \n");
    // The store's host, the listing path and the package identifier under the key "id".
    EXPECT_TRUE(std::regex_match(
        AndroidHelper::body,
        std::regex(
            R"(https://[a-z0-9.-]+/store/apps/details\?id=[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)")))
        << AndroidHelper::body;
    // The sentence, an empty line, the address.
    EXPECT_EQ(AndroidHelper::shareText(), AndroidHelper::subject + "\n" + AndroidHelper::body);
    // The subject already ends in a newline, so the joining one makes two in a row, which gives
    // the empty line.
    EXPECT_EQ(AndroidHelper::shareText(),
              "Hey I am playing this awesome new game called Roadblitz,do give it try and enjoy \n\n" +
                  AndroidHelper::body);
    EXPECT_STREQ(AndroidHelper::kChooserTitle, "Share Via");
    EXPECT_STREQ(AndroidHelper::kTitleExtra, "TITLE");
}

TEST_F(AndroidHelperTest, AToastShowsExactlyTheMessageBriefly) {
    AndroidHelper::ShowAndroidToastMessage(engine().services(), "Successfully Done");
    EXPECT_THAT(toasts->messages, ElementsAre("Successfully Done"));
    // Stops the test here if no duration was recorded, since the next line reads element 0.
    ASSERT_EQ(toasts->durations.size(), 1u);
    EXPECT_DOUBLE_EQ(toasts->durations[0], 2.0); // a phone's short toast
}

TEST_F(AndroidHelperTest, SharingPutsTheWholeTextOnTheClipboardAndSaysSo) {
    AndroidHelper::showShareText(engine().services());
    EXPECT_THAT(clipboard->texts, ElementsAre(AndroidHelper::shareText()));
    ASSERT_EQ(toasts->messages.size(), 1u);
    // Only a fragment is matched, so the rest of the wording may change.
    EXPECT_THAT(toasts->messages[0], testing::HasSubstr("clipboard"));
}

TEST_F(AndroidHelperTest, WithoutAClipboardSharingShowsTheAddress) {
    clipboard->works = false;
    AndroidHelper::showShareText(engine().services());
    ASSERT_EQ(toasts->messages.size(), 1u);
    EXPECT_THAT(toasts->messages[0], testing::HasSubstr(AndroidHelper::body));
}

TEST_F(AndroidHelperTest, RatingOpensTheStoreListingAndSaysSo) {
    AndroidHelper::ShowRateWindow(engine().services());
    EXPECT_THAT(links->urls, ElementsAre(AndroidHelper::body));
    EXPECT_THAT(toasts->messages, ElementsAre(AndroidHelper::kRateThanks)) << "the game tells what happened";

    // Without this the thanks from the first call would stay in the list, and the one-element
    // match below would fail.
    toasts->messages.clear();
    links->works = false; // no opener on this system: the address is shown instead
    AndroidHelper::ShowRateWindow(engine().services());
    EXPECT_THAT(toasts->messages, ElementsAre(AndroidHelper::body));
}

TEST(AndroidHelperWithoutScreen, AToastIsSkippedQuietly) {
    engine::Services none; // no toast service: nothing to show it on
    EXPECT_NO_THROW(AndroidHelper::ShowAndroidToastMessage(none, "Successfully Done"));
}

} // namespace
