// Android vibration backend: the system vibrator service of the running
// activity, reached through the Java bridge that SDL keeps for us.
#ifdef __ANDROID__
#include "platform/services/VibrationService.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

namespace Platform::VibrationBackend
{

namespace
{
// What Android's default "short buzz" of a handheld amounts to.
constexpr jlong DEFAULT_VIBRATION_MS = 400;

struct Bridge
{
    jobject vibrator = nullptr; ///< global reference, kept for the life of the app
    jmethodID vibrate = nullptr;
    jmethodID hasVibrator = nullptr;
};

JNIEnv* Env()
{
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// Looked up once, on first use: activity -> getSystemService("vibrator").
Bridge& GetBridge()
{
    static Bridge bridge = []
    {
        Bridge b;
        JNIEnv* env = Env();
        if (!env)
            return b;
        jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!activity)
            return b;
        jclass activityClass = env->GetObjectClass(activity);
        jmethodID getSystemService =
            env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
        jstring name = env->NewStringUTF("vibrator");
        jobject vibrator =
            getSystemService ? env->CallObjectMethod(activity, getSystemService, name) : nullptr;
        if (env->ExceptionCheck())
            env->ExceptionClear();
        if (vibrator)
        {
            jclass vibratorClass = env->GetObjectClass(vibrator);
            b.vibrator = env->NewGlobalRef(vibrator);
            b.vibrate = env->GetMethodID(vibratorClass, "vibrate", "(J)V");
            b.hasVibrator = env->GetMethodID(vibratorClass, "hasVibrator", "()Z");
            if (env->ExceptionCheck())
                env->ExceptionClear();
            env->DeleteLocalRef(vibratorClass);
            env->DeleteLocalRef(vibrator);
        }
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(activityClass);
        env->DeleteLocalRef(activity);
        return b;
    }();
    return bridge;
}

void Call(jlong milliseconds)
{
    Bridge& b = GetBridge();
    JNIEnv* env = Env();
    if (!env || !b.vibrator || !b.vibrate)
        return;
    env->CallVoidMethod(b.vibrator, b.vibrate, milliseconds);
    if (env->ExceptionCheck())
        env->ExceptionClear(); // a missing VIBRATE permission must not take the game down
}
} // namespace

bool DeviceCanVibrate()
{
    Bridge& b = GetBridge();
    JNIEnv* env = Env();
    if (!env || !b.vibrator || !b.hasVibrator)
        return false;
    jboolean has = env->CallBooleanMethod(b.vibrator, b.hasVibrator);
    if (env->ExceptionCheck())
    {
        env->ExceptionClear();
        return false;
    }
    return has == JNI_TRUE;
}

void OneShot(int64_t milliseconds)
{
    Call(static_cast<jlong>(milliseconds));
}
void Default()
{
    Call(DEFAULT_VIBRATION_MS);
}

} // namespace Platform::VibrationBackend
#endif
