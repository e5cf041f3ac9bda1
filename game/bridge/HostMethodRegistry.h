#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The game reaches its host (the Java activity on a phone, the desktop host here) only through
// static methods looked up by name and call signature, as a JNI lookup does. The host registers
// what it offers; a lookup that finds nothing tells the caller to skip the call.
//
// Signatures use the JNI notation the host side is written against: "(IIII)V", "()I",
// "(Ljava/lang/String;DLjava/lang/String;)V". Arguments: I = int, D = double,
// Ljava/lang/String; = string; returns: V = void, I = int.
using HostArg = std::variant<int, double, std::string>;
using HostArgs = std::vector<HostArg>;

class HostMethodRegistry {
public:
    // A void method's return value is ignored.
    using Method = std::function<int(const HostArgs&)>;

    static HostMethodRegistry& instance();

    // Refuses (with a log line) a signature it cannot read. Registering the same name and
    // signature again replaces the method.
    bool add(std::string_view name, std::string_view signature, Method method);
    void remove(std::string_view name, std::string_view signature);
    void clear();
    bool has(std::string_view name, std::string_view signature) const;

    // Calls the method registered under exactly this name and signature. Empty when there is
    // none, or when the arguments do not match the signature (logged: a caller bug).
    std::optional<int> call(std::string_view name, std::string_view signature, const HostArgs& args) const;

    // Argument kinds of a signature, or empty with ok = false when it is malformed.
    struct Parsed {
        bool ok = false;
        std::vector<char> args;  // 'I', 'D' or 'S' per argument
        char result = 0;         // 'V' or 'I'
    };
    static Parsed parseSignature(std::string_view signature);

private:
    HostMethodRegistry() = default;
    std::map<std::string, Method, std::less<>> methods_;  // key: name + signature
};
