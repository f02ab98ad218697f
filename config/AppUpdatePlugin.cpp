/*
 * Passes update requests to a replaceable native updater and, on the iOS path, decides itself
 * whether a prompt is due. Init and CheckUpdate go straight through native_. CheckIosUpdate
 * downloads a JSON description, compares its version with the running one and calls
 * showUpdatePrompt only when it is newer. The constructor installs an updater that only logs, so
 * calls work before SetNative supplies another.
 */
#include "config/AppUpdatePlugin.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "config/IosUpdateConfig.h"
#include "config/Utils.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"

namespace MorvikGames::BuildTools::Config {
namespace {

// Splits at the dots and reads each piece as an unsigned number: "1.10.3" gives {1, 10, 3}. One
// bad piece rejects the whole text, so a half-read version is never compared.
std::optional<std::vector<unsigned long long>> VersionParts(std::string_view v) {
    std::vector<unsigned long long> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = v.find('.', start);
        std::string_view part =
            v.substr(start, dot == std::string_view::npos ? v.npos : dot - start);
        unsigned long long n = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // The end-pointer test refuses text that from_chars leaves unread, as in "3b". Empty
        // pieces ("1..2", a final dot), signs and numbers too large for the type are refused too.
        if (part.empty() || ec != std::errc() || p != part.data() + part.size())
            return std::nullopt;
        parts.push_back(n);
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

void DesktopAppUpdateNative::init(bool isGooglePlay) {
    engine::Log::Info(std::string("AppUpdatePlugin.init isGooglePlay=") +
                      (isGooglePlay ? "True" : "False") + " (no native updater on desktop)");
}

void DesktopAppUpdateNative::checkUpdate(const std::string& updateUrl) {
    engine::Log::Info("AppUpdatePlugin.checkUpdate " + updateUrl +
                      " (no native updater on desktop)");
}

void DesktopAppUpdateNative::showUpdatePrompt(bool forceUpdate, const std::string& updateTitle,
                                              const std::string& updateDesc,
                                              const std::string& updateURL) {
    engine::Log::Info("AppUpdatePlugin.showUpdatePrompt title=" + updateTitle +
                      ", desc=" + updateDesc + ", url=" + updateURL +
                      ", force=" + (forceUpdate ? "True" : "False"));
}

AppUpdatePlugin::AppUpdatePlugin() {
    engine::Log::Info(std::string("AppUpdatePlugin: native class ") + NativeClassName +
                      " is not available here; using the desktop updater");
    // The other methods use native_ without a null test, so SetNative must be given a non-null
    // object.
    native_ = std::make_shared<DesktopAppUpdateNative>();
}

void AppUpdatePlugin::Init(bool isGooglePlay) {
    native_->init(isGooglePlay);
}

void AppUpdatePlugin::CheckUpdate(const std::string& updateUrl) {
    native_->checkUpdate(Utils::Format(updateUrl, {Utils::NowMillisText()}));
}

// Takes the address by value because the routine suspends, and a reference could dangle once the
// caller returns. A failed request, parse or comparison is logged and ends the routine without a
// prompt or retry.
engine::Routine AppUpdatePlugin::CheckIosUpdate(std::string updateUrl) {
    engine::Log::Info("update url:" + updateUrl);
    auto op = engine::WebRequest::Get(updateUrl, RequestTimeoutMs);
    engine::WaitUntil replied = op->Wait();
    co_await replied;
    if (!op->error.empty()) {
        engine::Log::Error("fetch update url fail:" + op->error);
        co_return;
    }
    engine::Log::Info(op->body);
    IosUpdateConfig update;
    try {
        update = engine::FromJson<IosUpdateConfig>(op->body);
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("update config parse fail:") + e.what());
        co_return;
    }
    if (!update.updateOn) co_return;
    std::string current = engine::Application::Version();
    std::optional<int> order = CompareVersions(update.newVersion, current);
    if (!order) {
        engine::Log::Error("cannot compare versions: oldVersion:" + current +
                           ", newVersion:" + update.newVersion);
        co_return;
    }
    // Equal versions stop here too, so forceUpdate alone never causes a prompt.
    if (*order <= 0) co_return;
    engine::Log::Info("found update: oldVersion:" + current + ", newVersion:" + update.newVersion);
    native_->showUpdatePrompt(update.forceUpdate, update.updateTitle, update.updateDesc,
                              update.updateURL);
}

std::optional<int> AppUpdatePlugin::CompareVersions(std::string_view a, std::string_view b) {
    auto pa = VersionParts(a);
    auto pb = VersionParts(b);
    if (!pa || !pb) return std::nullopt;
    std::size_t n = std::max(pa->size(), pb->size());
    for (std::size_t i = 0; i < n; ++i) {
        // The shorter version is padded with zeros: "2.0.1" against "2" ends by comparing 1 with 0
        // and gives 1.
        unsigned long long x = i < pa->size() ? (*pa)[i] : 0;
        unsigned long long y = i < pb->size() ? (*pb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace MorvikGames::BuildTools::Config
