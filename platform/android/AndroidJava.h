#pragma once
// Calls into the application's own Android classes by name, the way the game
// reaches Java: static methods and fields of a class, and instances made with
// no arguments. The Android side also sends messages to a scene object by its
// name (method and one text argument) on a thread of its own; the game sets
// the receiver that hands them to the main thread.
//
// A class, method or field that does not exist, or a Java exception inside
// a call, throws PlatformError with the Java side's text.
#include <functional>
#include <memory>
#include <string>

#include "platform/Installed.h"

namespace platform {

class AndroidObject {
public:
    virtual ~AndroidObject() = default;
    virtual void call(const std::string& method) = 0;
};

class AndroidJava {
public:
    using MessageReceiver =
        std::function<void(const std::string& object, const std::string& method, const std::string& argument)>;

    virtual ~AndroidJava() = default;
    virtual void callStatic(const std::string& className, const std::string& method) = 0;
    virtual bool callStaticBool(const std::string& className, const std::string& method) = 0;
    virtual std::string getStaticString(const std::string& className, const std::string& field) = 0;
    virtual bool getStaticBool(const std::string& className, const std::string& field) = 0;
    virtual std::shared_ptr<AndroidObject> newObject(const std::string& className) = 0;
    // Replaces the receiver of the Android side's messages; empty drops them.
    virtual void setMessageReceiver(MessageReceiver receiver) = 0;

    static std::shared_ptr<AndroidJava> current() { return Installed<AndroidJava>::get(); }
    static void install(std::shared_ptr<AndroidJava> j) { Installed<AndroidJava>::install(std::move(j)); }
    static std::shared_ptr<AndroidJava> makeDefault();
};

}  // namespace platform
