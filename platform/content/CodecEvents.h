/*
 * Turns a JSON list into the persistent calls of an engine event and back. Reading hands each
 * entry to ReadWiredCall, which checks it and fills a plan, and MakeCall then turns the plan into
 * a call whose closure runs the operation. When the context is only validating, entries are
 * checked but the event is not changed. Writing passes what each call stored, its path, operation
 * and argument text, to WriteWiredCall.
 */
#pragma once
// The codec of wired events: a list of calls.

#include "platform/content/CodecReferences.h"

namespace breakroom::platform::content {

// A list of calls, each {"object": path, "component": kind (optional), "operation": name,
// "argument": value (optional)}. An operation that takes an argument gets the fixed one
// given, or else the event's own argument when the types match.
template <typename... Args>
struct Codec<engine::WiredEvent<Args...>> {
    static std::string Expected() {
        return "a list of calls, each {\"object\": path, \"operation\": name}";
    }
    static bool Read(const Json& j, engine::WiredEvent<Args...>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        // The new list replaces the old calls. An entry that fails later is skipped, so the event
        // may hold the good entries even though Read returns false.
        if (!ctx.validating())
            out.ClearPersistent();
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope at(ctx.path(), i);
            codec::WiredCallPlan plan;
            if (!codec::ReadWiredCall(j[i], ctx, codec::EventArgumentType<Args...>(), plan)) {
                ok = false;
                continue;
            }
            if (!ctx.validating() && plan.target)
                out.AddPersistent(MakeCall(std::move(plan)));
        }
        return ok;
    }
    static Json Write(const engine::WiredEvent<Args...>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& call : v.Persistent()) {
            out.push_back(codec::WriteWiredCall(call.target.Get(), call.targetPath, call.operation,
                                                call.argument, ctx));
        }
        return out;
    }

private:
    // Needs a plan that ReadWiredCall accepted, since the operation is used unchecked. The
    // closures keep a bare pointer to it, so the operation must outlive the call.
    static engine::PersistentCall<Args...> MakeCall(codec::WiredCallPlan plan) {
        engine::PersistentCall<Args...> call;
        call.target = engine::Ref<engine::Object>(plan.target);
        call.targetPath = std::move(plan.targetPath);
        call.operation = plan.operation->name();
        call.argument = std::move(plan.argumentText);
        const OperationInfo* op = plan.operation;
        auto self = plan.self;
        if (!op->argument()) {
            call.invoke = [op, self](engine::Object& o, Args...) { op->Call(self(o), nullptr); };
        } else if (plan.fixedArgument) {
            // The closure holds the fixed value itself, because Call receives only a bare pointer
            // to it.
            call.invoke = [op, self, arg = std::move(plan.fixedArgument)](
                              engine::Object& o, Args...) { op->Call(self(o), arg.get()); };
        } else if constexpr (sizeof...(Args) == 1) {
            // Passes the address of the event's own argument. That fits only because
            // ReadCallArgument has already matched its type, and it compiles only for exactly one
            // argument.
            call.invoke = [op, self](engine::Object& o, Args... args) {
                op->Call(self(o), &args...);
            };
        }
        return call;
    }
};

}  // namespace breakroom::platform::content
