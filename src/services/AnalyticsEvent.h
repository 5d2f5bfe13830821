/*
 * Gives AnalyticsManager one fixed spelling for each of these event names, so that the senders do
 * not repeat the literals.
 */
#pragma once
// The names of the game's analytics events.
struct AnalyticsEvent {
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr const char* TIMES_PER_FIRST_SECTION = "times_per_first_section";
    // A prefix: LogEventCheckPoint appends its table text with no separator, so "3" sends
    // "level_checkpoint3".
    static constexpr const char* LEVEL_CHECKPOINT = "level_checkpoint";
};
