/*
 * Keeps the host's methods in a map and runs them on request after checking the arguments against
 * the signature. The signature is part of the key, so one name may be registered with several
 * signatures. add lets in only signatures that parseSignature can read, and call relies on this
 * when it parses the signature again.
 */
#include "game/bridge/HostMethodRegistry.h"

#include "engine/base/Log.h"

namespace {

// The two parts are simply joined, as in "GoogleSetLevel(I)V"; lookups need the exact same text.
std::string keyOf(std::string_view name, std::string_view signature) {
    std::string key(name);
    key += signature;
    return key;
}

// The held type must match exactly: an int is not widened for D.
bool argMatches(char kind, const HostArg& arg) {
    switch (kind) {
        case 'I': return std::holds_alternative<int>(arg);
        case 'D': return std::holds_alternative<double>(arg);
        case 'S': return std::holds_alternative<std::string>(arg);
        default: return false;
    }
}

}  // namespace

HostMethodRegistry& HostMethodRegistry::instance() {
    static HostMethodRegistry registry;
    return registry;
}

HostMethodRegistry::Parsed HostMethodRegistry::parseSignature(std::string_view sig) {
    Parsed p;
    // The shortest readable signature is three characters long, such as "()V".
    if (sig.size() < 3 || sig.front() != '(') return p;
    std::size_t i = 1;
    constexpr std::string_view kString = "Ljava/lang/String;";
    while (i < sig.size() && sig[i] != ')') {
        if (sig[i] == 'I' || sig[i] == 'D') {
            p.args.push_back(sig[i]);
            ++i;
        } else if (sig.substr(i, kString.size()) == kString) {
            p.args.push_back('S');
            i += kString.size();
        } else {
            // A new Parsed is returned so that argument kinds read so far do not leak out with a
            // failure.
            return Parsed{};
        }
    }
    // The length test comes first and keeps both index reads in range. In "(IIII)V" the loop stops
    // at index 5, and 5 + 2 equals the size 7; a missing bracket or trailing text fails the test.
    if (i + 2 != sig.size() || sig[i] != ')' || (sig[i + 1] != 'V' && sig[i + 1] != 'I')) return Parsed{};
    p.result = sig[i + 1];
    p.ok = true;
    return p;
}

bool HostMethodRegistry::add(std::string_view name, std::string_view signature, Method method) {
    // An empty function is refused here, so call can run what it finds without testing it.
    if (name.empty() || !method || !parseSignature(signature).ok) {
        eng::log("host bridge: refused method %.*s%.*s", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(signature.size()), signature.data());
        return false;
    }
    methods_[keyOf(name, signature)] = std::move(method);
    return true;
}

void HostMethodRegistry::remove(std::string_view name, std::string_view signature) {
    auto it = methods_.find(keyOf(name, signature));
    if (it != methods_.end()) methods_.erase(it);
}

void HostMethodRegistry::clear() { methods_.clear(); }

bool HostMethodRegistry::has(std::string_view name, std::string_view signature) const {
    return methods_.find(keyOf(name, signature)) != methods_.end();
}

std::optional<int> HostMethodRegistry::call(std::string_view name, std::string_view signature,
                                            const HostArgs& args) const {
    auto it = methods_.find(keyOf(name, signature));
    if (it == methods_.end()) return std::nullopt;
    Parsed p = parseSignature(signature);
    bool match = p.args.size() == args.size();
    // The sizes were compared first, so the index is valid in both lists, and the loop stops at
    // the first mismatch.
    for (std::size_t i = 0; match && i < args.size(); ++i) match = argMatches(p.args[i], args[i]);
    if (!match) {
        eng::log("host bridge: arguments do not match %.*s%.*s", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(signature.size()), signature.data());
        return std::nullopt;
    }
    // Copy the method so a host that re-registers itself during the call stays safe.
    Method m = it->second;
    int r = m(args);
    // A void method gives 0 rather than an empty result, which stays reserved for a call that was
    // not made.
    return p.result == 'I' ? r : 0;
}
