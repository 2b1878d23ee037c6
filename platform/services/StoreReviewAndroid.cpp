// Android review backend: the store's in-app review API, reached through the
// Java bridge that SDL keeps for us. The store answers with Java tasks; every
// frame we ask them whether they are complete (JNI calls are cheap, and this
// keeps everything on the main thread, with no callbacks from Java).
#ifdef __ANDROID__
#include "platform/core/runtime/Log.h"
#include "platform/services/StoreReviewBackend.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <string>

namespace Platform::StoreReviewBackend
{

namespace
{
// Written with dots, as ClassLoader.loadClass expects; the signatures below are JNI descriptors
// and use slashes.
constexpr const char* FACTORY_CLASS = "com.google.android.play.core.review.ReviewManagerFactory";
constexpr const char* CREATE_SIGNATURE =
    "(Landroid/content/Context;)Lcom/google/android/play/core/review/ReviewManager;";
// The review library returned its own task type before version 2 and the
// services' task type since; both have the same methods.
constexpr const char* TASK_TYPES[] = {"Lcom/google/android/gms/tasks/Task;",
                                      "Lcom/google/android/play/core/tasks/Task;"};
constexpr const char* REVIEW_INFO_TYPE = "Lcom/google/android/play/core/review/ReviewInfo;";

// A JNIEnv belongs to one thread, so it is asked for at each use and not stored for later.
JNIEnv* Env()
{
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// True when a Java exception was pending. Few JNI calls are allowed while one is, so it must be
// cleared before the next ordinary call.
bool ClearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// Local references pile up on a native thread that never returns to Java:
// every entry point works inside a local frame of its own.
class LocalFrame
{
public:
    // A null `env` or a failed push leaves the frame not ok; callers must test Ok() before they
    // make local references.
    explicit LocalFrame(JNIEnv* env) : m_env(env) { m_ok = env && env->PushLocalFrame(16) == 0; }
    ~LocalFrame()
    {
        // Frees the local references made inside the frame; an object needed afterwards must be in
        // a GlobalRef by then. Popping without a successful push would close a frame that belongs
        // to someone else.
        if (m_ok)
            m_env->PopLocalFrame(nullptr);
    }
    bool Ok() const { return m_ok; }

private:
    JNIEnv* m_env;
    bool m_ok = false;
};

// Keeps a Java object alive beyond the local frame it was found in. It is the sole owner of its
// reference: a copy would delete the same reference twice, so sharing goes through a smart
// pointer.
class GlobalRef
{
public:
    GlobalRef() = default;
    GlobalRef(JNIEnv* env, jobject local) : m_ref(local ? env->NewGlobalRef(local) : nullptr) {}
    ~GlobalRef()
    {
        // The environment is fetched afresh, as the object may be destroyed long after the call
        // that made it.
        if (m_ref)
            if (JNIEnv* env = Env())
                env->DeleteGlobalRef(m_ref);
    }
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    jobject Get() const { return m_ref; }

private:
    jobject m_ref = nullptr;
};

// App classes are not visible to FindClass on a native thread: ask the activity's class loader.
jclass LoadAppClass(JNIEnv* env, jobject activity, const char* dottedName)
{
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    // A failed GetMethodID gives null and leaves an exception pending, so the call is skipped and
    // the check below clears it.
    jobject loader = getLoader ? env->CallObjectMethod(activity, getLoader) : nullptr;
    if (ClearException(env) || !loader)
        return nullptr;
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(dottedName);
    jobject cls = loadClass ? env->CallObjectMethod(loader, loadClass, name) : nullptr;
    // A class that is not packaged with the app ends here, as loadClass throws; the caller sees
    // null. A class that is found comes back as a local reference in the caller's frame.
    if (ClearException(env))
        return nullptr;
    return static_cast<jclass>(cls);
}

// The first of the method's known signatures that exists.
jmethodID FindTaskMethod(JNIEnv* env, jclass cls, const char* name, const char* argumentTypes)
{
    for (const char* taskType : TASK_TYPES)
    {
        // With no argument types, the first try is "()Lcom/google/android/gms/tasks/Task;" and the
        // second has the other task type after the same "()".
        std::string signature = std::string("(") + argumentTypes + ")" + taskType;
        jmethodID id = env->GetMethodID(cls, name, signature.c_str());
        // A signature that does not exist throws NoSuchMethodError, which must be cleared before
        // the next one is tried.
        if (!ClearException(env) && id)
            return id;
    }
    return nullptr;
}

int ErrorCodeOf(JNIEnv* env, jobject exception)
{
    if (!exception)
        return ReviewErrorCode::INTERNAL_ERROR;
    // The method is looked up on the exception's own class, so an exception without getErrorCode
    // ends as INTERNAL_ERROR.
    jmethodID getErrorCode = env->GetMethodID(env->GetObjectClass(exception), "getErrorCode", "()I");
    if (ClearException(env) || !getErrorCode)
        return ReviewErrorCode::INTERNAL_ERROR;
    int code = env->CallIntMethod(exception, getErrorCode);
    if (ClearException(env))
        return ReviewErrorCode::INTERNAL_ERROR;
    // The task has failed, so a code that means success must not get through: callers take
    // NO_ERROR as a good answer.
    return code == ReviewErrorCode::NO_ERROR ? ReviewErrorCode::INTERNAL_ERROR : code;
}

// The defaults mean "still running". An errorCode of NO_ERROR says something only once `complete`
// is true.
struct TaskState
{
    bool complete = false;
    int errorCode = ReviewErrorCode::NO_ERROR;
};

// Asks a Java task whether it has completed; on success `result` receives a local reference to its result.
TaskState PollTask(JNIEnv* env, jobject task, jobject* result)
{
    // A Java call that throws is reported as complete with INTERNAL_ERROR, so that WatchTask
    // finishes the operation instead of asking again every frame.
    TaskState state;
    jclass cls = env->GetObjectClass(task);
    jmethodID isComplete = env->GetMethodID(cls, "isComplete", "()Z");
    jmethodID isSuccessful = env->GetMethodID(cls, "isSuccessful", "()Z");
    jmethodID getResult = env->GetMethodID(cls, "getResult", "()Ljava/lang/Object;");
    jmethodID getException = env->GetMethodID(cls, "getException", "()Ljava/lang/Exception;");
    if (ClearException(env) || !isComplete || !isSuccessful || !getResult || !getException)
        return {true, ReviewErrorCode::INTERNAL_ERROR};
    state.complete = env->CallBooleanMethod(task, isComplete);
    if (ClearException(env))
        return {true, ReviewErrorCode::INTERNAL_ERROR};
    if (!state.complete)
        return state;
    bool successful = env->CallBooleanMethod(task, isSuccessful);
    if (ClearException(env))
        return {true, ReviewErrorCode::INTERNAL_ERROR};
    if (!successful)
    {
        jobject exception = env->CallObjectMethod(task, getException);
        // Cleared so that ErrorCodeOf can make JNI calls of its own; it turns a null exception
        // into INTERNAL_ERROR.
        ClearException(env);
        state.errorCode = ErrorCodeOf(env, exception);
        return state;
    }
    // A caller that passes `result` needs an object, so a null one counts as a failure. A task
    // that yields nothing must be polled with nullptr.
    if (result)
    {
        *result = env->CallObjectMethod(task, getResult);
        if (ClearException(env) || !*result)
            return {true, ReviewErrorCode::INTERNAL_ERROR};
    }
    return state;
}

// Carries the store's Java object from the finished request to the later launch. It holds a global
// reference because the object arrives inside one poll's local frame, which is gone by the time of
// the launch.
class AndroidReviewInfo final : public ReviewInfo
{
public:
    AndroidReviewInfo(JNIEnv* env, jobject info) : m_info(env, info) {}
    jobject Get() const { return m_info.Get(); }

private:
    GlobalRef m_info;
};

// Polls the Java task until it completes, then finishes `operation` through `finish`.
// `wantResult`: the task yields an object (the request does; the launch yields nothing).
template <class Op, class FinishFn>
void WatchTask(JNIEnv* env, const std::shared_ptr<Op>& operation, jobject task, bool wantResult,
               FinishFn finish)
{
    // Global, because the caller's local reference to the task ends with its frame, and shared,
    // because GlobalRef cannot be copied while the closure that captures it can.
    auto javaTask = std::make_shared<GlobalRef>(env, task);
    // Weak, so that polling does not keep an operation alive: once its owners drop it, the next
    // poll sees null and stops.
    std::weak_ptr<Op> weak = operation;
    PollEveryFrame(
        [weak, javaTask, wantResult, finish]
        {
            std::shared_ptr<Op> op = weak.lock();
            if (!op)
                return true;
            JNIEnv* e = Env();
            // Each poll has its own frame, so waiting many frames for an answer does not pile up
            // references.
            LocalFrame frame(e);
            if (!frame.Ok())
            {
                // Without a frame the task cannot be asked; the operation is finished with an
                // error so that nobody waits on it forever.
                finish(*op, e, TaskState{true, ReviewErrorCode::INTERNAL_ERROR}, nullptr);
                return true;
            }
            jobject result = nullptr;
            TaskState state = PollTask(e, javaTask->Get(), wantResult ? &result : nullptr);
            if (!state.complete)
                return false;
            // `result` is a local reference that dies with this frame, so `finish` must wrap it if
            // it is to be kept.
            finish(*op, e, state, result);
            return true;
        });
}

class AndroidClient final : public Client
{
public:
    // Each early return leaves the remaining members null. The two flow methods test them before
    // calling Java and answer with an error, so a client without the library can still be used.
    AndroidClient()
    {
        JNIEnv* env = Env();
        LocalFrame frame(env);
        jobject activity = frame.Ok() ? static_cast<jobject>(SDL_AndroidGetActivity()) : nullptr;
        if (!activity)
            return;
        m_activity = std::make_unique<GlobalRef>(env, activity);
        jclass factory = LoadAppClass(env, activity, FACTORY_CLASS);
        // Each step runs only if the one before gave something, so a missing class, a missing
        // method and a failed call all reach the one check below.
        jmethodID create = factory ? env->GetStaticMethodID(factory, "create", CREATE_SIGNATURE) : nullptr;
        jobject manager = create ? env->CallStaticObjectMethod(factory, create, activity) : nullptr;
        if (ClearException(env) || !manager)
        {
            Log::Warning(
                "store review: the store's review library is not in this build; no review is asked for");
            return;
        }
        m_manager = std::make_unique<GlobalRef>(env, manager);
        jclass managerClass = env->GetObjectClass(manager);
        // The ids stay usable after this frame: m_manager keeps the object, and with it its class,
        // loaded.
        m_request = FindTaskMethod(env, managerClass, "requestReviewFlow", "");
        // The two descriptors are joined without a separator, as JNI signatures have none:
        // "(Landroid/app/Activity;Lcom/google/android/play/core/review/ReviewInfo;)" and then the
        // task type.
        m_launch = FindTaskMethod(env, managerClass, "launchReviewFlow",
                                  (std::string("Landroid/app/Activity;") + REVIEW_INFO_TYPE).c_str());
    }

    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override
    {
        auto request = std::make_shared<ReviewFlowRequest>();
        JNIEnv* env = Env();
        LocalFrame frame(env);
        jobject task = frame.Ok() && m_manager && m_request
                           ? env->CallObjectMethod(m_manager->Get(), m_request)
                           : nullptr;
        if (ClearException(env) || !task)
        {
            // Finished before it is returned, so a caller may receive a request that is already
            // answered and will not be polled.
            request->Finish(ReviewErrorCode::STORE_NOT_FOUND, nullptr);
            StoreReviewService::Record({StoreReviewEvent::Kind::RequestAnswered, request->ErrorCode()});
            return request;
        }
        WatchTask(env, request, task, true,
                  [](ReviewFlowRequest& op, JNIEnv* e, TaskState state, jobject result)
                  {
                      // Stays null when the request failed; a later launch with it is answered
                      // with INVALID_REQUEST.
                      std::shared_ptr<ReviewInfo> info;
                      if (state.errorCode == ReviewErrorCode::NO_ERROR && result)
                          info = std::make_shared<AndroidReviewInfo>(e, result);
                      op.Finish(state.errorCode, info);
                      StoreReviewService::Record({StoreReviewEvent::Kind::RequestAnswered, state.errorCode});
                  });
        return request;
    }

    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) override
    {
        auto launch = std::make_shared<ReviewOperation>();
        // Null both for a null `info` and for one that is not an AndroidReviewInfo; the error code
        // below tells this from a launch that Java refused.
        auto* androidInfo = dynamic_cast<AndroidReviewInfo*>(info.get());
        JNIEnv* env = Env();
        LocalFrame frame(env);
        jobject task =
            frame.Ok() && m_manager && m_launch && androidInfo
                ? env->CallObjectMethod(m_manager->Get(), m_launch, m_activity->Get(), androidInfo->Get())
                : nullptr;
        if (ClearException(env) || !task)
        {
            launch->Finish(androidInfo ? ReviewErrorCode::INTERNAL_ERROR : ReviewErrorCode::INVALID_REQUEST);
            StoreReviewService::Record({StoreReviewEvent::Kind::LaunchAnswered, launch->ErrorCode()});
            return launch;
        }
        // Passes false because a launch has no result object: asking for one would turn its null
        // into INTERNAL_ERROR.
        WatchTask(env, launch, task, false,
                  [](ReviewOperation& op, JNIEnv*, TaskState state, jobject)
                  {
                      op.Finish(state.errorCode);
                      StoreReviewService::Record({StoreReviewEvent::Kind::LaunchAnswered, state.errorCode});
                  });
        return launch;
    }

private:
    // Kept from the constructor on, since launching needs the activity long after the local
    // reference to it is gone.
    std::unique_ptr<GlobalRef> m_activity;
    std::unique_ptr<GlobalRef> m_manager;
    // Null when no known signature matched; the matching flow then fails without calling Java.
    jmethodID m_request = nullptr;
    jmethodID m_launch = nullptr;
};
} // namespace

// Returns a client even when the review library is absent; its requests then finish at once with
// STORE_NOT_FOUND.
std::unique_ptr<Client> CreateClient()
{
    return std::make_unique<AndroidClient>();
}

} // namespace Platform::StoreReviewBackend
#endif
