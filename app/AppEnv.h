/*
 * Holds the frame's build settings as process-wide static data: compile-time constants, enum
 * choices behind getter and setter pairs, and tables of server strings. The choices start at the
 * defaults at the end of the class and change through the setters. The base size seeds the screen
 * metrics, which in turn write back the letter-box direction on each recomputation.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace BaseSystem
{

/// The build settings: build and environment settings of the app frame. Only
/// letterBoxDirection is written at run time (by the screen metrics, every
/// frame).
class AppEnv
{
public:
    static constexpr int64_t BuildTime = 1492080904;
    // Kept as floats so that the aspect is a true quotient: 1184 / 792 = 1.4949, where integers
    // would give 1.
    static constexpr float BaseWidth = 1184.0f;
    static constexpr float BaseHeight = 792.0f;

    // LeftRight is set when the rounded screen aspect exceeds the base aspect, TopBottom
    // otherwise, equal aspects included.
    enum class LetterBoxDirection : int32_t
    {
        TopBottom = 0,
        LeftRight = 1,
        Count = 2,
    };
    // Count in these enums equals the number of entries before it; it is a size, not a choice to
    // store.
    enum class RegionType : int32_t
    {
        Japan = 0,
        Count = 1,
    };
    enum class BuildType : int32_t
    {
        Production = 0,
        Develop = 1,
        Count = 2,
    };
    enum class ActionServerType : int32_t
    {
        name = 0,
        Count = 1,
    };
    enum class FileServerType : int32_t
    {
        name = 0,
        Count = 1,
    };
    enum class PaymentServerType : int32_t
    {
        name = 0,
        Count = 1,
    };
    enum class LumenoConnectTargetType : int32_t
    {
        develop = 0,
        preview = 1,
        server_private = 2,
        release = 3,
        Count = 4,
    };

    /// Rewritten by the screen metrics every frame.
    static inline LetterBoxDirection letterBoxDirection = LetterBoxDirection::TopBottom;

    static RegionType Region() { return mRegion; }
    static void SetRegion(RegionType v) { mRegion = v; }
    static BuildType Build() { return mBuild; }
    static void SetBuild(BuildType v) { mBuild = v; }
    static ActionServerType actionServerType() { return mActionServerType; }
    static void SetActionServerType(ActionServerType v) { mActionServerType = v; }
    static FileServerType fileServerType() { return mFileServerType; }
    static void SetFileServerType(FileServerType v) { mFileServerType = v; }
    static PaymentServerType paymentServerType() { return mPaymentServerType; }
    static void SetPaymentServerType(PaymentServerType v) { mPaymentServerType = v; }
    static LumenoConnectTargetType LumenoConnectTarget() { return mLumenoConnectTargetType; }
    static void SetLumenoConnectTarget(LumenoConnectTargetType v) { mLumenoConnectTargetType = v; }

    /// Server tables, one entry per server kind; real endpoints are a build setting.
    static inline std::array<std::string, 1> actionServerUrl = {"url"};
    static inline std::array<std::string, 1> fileServerUrl = {"url"};
    static inline std::array<std::string, 1> paymentServerUrl = {"url"};
    // Names in the order of LumenoConnectTargetType, so server_private = 2 lines up with the third
    // string; a new target needs its string at the same position and a larger array size.
    static inline const std::array<std::string, 4> lumenoConnectTargetType = {"develop", "preview",
                                                                              "server_private", "release"};

private:
    static inline RegionType mRegion = RegionType::Japan;
    static inline BuildType mBuild = BuildType::Develop;
    static inline ActionServerType mActionServerType = ActionServerType::name;
    static inline FileServerType mFileServerType = FileServerType::name;
    static inline PaymentServerType mPaymentServerType = PaymentServerType::name;
    static inline LumenoConnectTargetType mLumenoConnectTargetType = LumenoConnectTargetType::develop;
};

} // namespace BaseSystem
