/*
 * Registers four script commands with the player: one runs frames for a given time, one runs them
 * until a condition on a field holds, one checks such a condition at once and one prints the
 * player's report. Both condition commands parse their words through Condition, which reads the
 * field afresh at each check. A condition that still fails at the end throws an Error with the
 * field's name and value.
 */
#include "drive/topics.h"

namespace qlor::drive {
namespace {

constexpr float kDefaultPatience = 900;

/// "FIELD OP VALUE". `=`, `!=`, `<` and `>` compare; `has` looks for an item in a list. A value that is not JSON is a
/// text, with "_" standing for a space if need be.
class Condition {
public:
    // The initialisers run in the order the fields are declared, which is also the order of the
    // words in the script; mRead needs mName set before it.
    Condition(const Player& player, Arguments& arguments)
        : mName(arguments.Word("The field")), mRead(player.Field(mName)), mOperator(arguments.Word("The operator")) {
        const std::string word = arguments.Word("The value");
        mValue = mSpaced = Json::accept(word) ? Json::parse(word) : Json(word);
        if (mSpaced.is_string()) std::ranges::replace(mSpaced.get_ref<std::string&>(), '_', ' ');

        const bool orders = mOperator == "<" || mOperator == ">";
        if (orders && !mValue.is_number()) throw ArgumentError("{0} is not a number", word);
        if (!orders && mOperator != "=" && mOperator != "!=" && mOperator != "has") {
            throw ArgumentError("There is no operator {0}", mOperator);
        }
    }

    bool Holds() const {
        const Json actual = mRead();
        const auto matches = [this](const Json& item) { return item == mValue || item == mSpaced; };
        if (mOperator == "=") return matches(actual);
        if (mOperator == "!=") return !matches(actual);
        if (mOperator == "has") return actual.is_array() && std::any_of(actual.begin(), actual.end(), matches);
        // A field that is not a number, null included, fails both `<` and `>`.
        return actual.is_number() && (mOperator == "<" ? actual < mValue : actual > mValue);
    }

    void Require() const {
        if (!Holds()) throw Error("{0} is {1}", mName, mRead().dump());
    }

private:
    std::string mName;
    std::function<Json()> mRead;
    std::string mOperator;
    Json mValue;
    Json mSpaced;
};

void RunUntil(Player& player, Arguments& arguments) {
    const Condition condition(player, arguments);
    const float seconds = arguments.AtEnd() ? kDefaultPatience : arguments.Number("The time limit");
    // Checks before each frame, so a condition that already holds runs none; 2.5 seconds at a rate
    // of 60 allow 150 frames.
    for (auto frames = std::lround(seconds * player.options.rate); frames > 0 && !condition.Holds(); --frames) {
        player.RunFrame();
    }
    condition.Require();
}

}  // namespace

void AddScriptTopic(Player& player) {
    player.AddCommand("wait", [&](Arguments& arguments) { player.RunSeconds(arguments.Number("The time")); });
    player.AddCommand("until", [&](Arguments& arguments) { RunUntil(player, arguments); });
    player.AddCommand("expect", [&](Arguments& arguments) { Condition(player, arguments).Require(); });
    player.AddCommand("report", [&](Arguments&) { Print(player.Report().dump()); });
}

}  // namespace qlor::drive
