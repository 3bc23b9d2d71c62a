/*
 * Carries one update from request to loaded rates in a single blocking pass. runUpdate resolves
 * the target, fixes the moment the whole update must end and fetches; updateFromAnswer judges the
 * answer, stores it, loads the rates and adds the bulletin's extras. A caller with its own fetch
 * can enter at updateFromAnswer, but must then supply both the end moment and the length it was
 * derived from. Files are touched only once storedUpdateOf has accepted the answer.
 */
#include "update/update_run.h"

#include <variant>

#include "update/bulletin_recency.h"
#include "update/bulletin_xml.h"
#include "update/stored_extras.h"
#include "update/stored_update.h"

namespace zelvo {
UpdateResult failedUpdate(Message message) {
  UpdateResult result;
  result.failure = std::move(message);
  return result;
}

namespace {

// What decides whether an answer may replace the stored files besides the answer.
struct Judging {
  // A moment, not a length: the bulletin reader gets it as its own limit.
  std::chrono::steady_clock::time_point deadline;
  std::filesystem::path folder;
  Date istanbulToday;
};

// The stored files an answer becomes, or the message why it cannot replace them.
std::variant<StoredUpdate, Message> storedUpdateOf(const UpdateTarget& target, const FetchedAnswer& answer,
                                                   const Judging& judging) {
  if (std::optional<Message> failure = transferFailure(target, answer)) return *failure;
  std::variant<std::string, Message> page;
  if (target.feed == Feed::Xml) {
    std::string whyNot;
    const std::optional<Bulletin> bulletin = readBulletinXml(answer.body, &whyNot, judging.deadline);
    page = pageOfBulletin(target, bulletin, whyNot);
    // Only an undated request is held against the stored page's day, since a bulletin asked for by
    // date may rightly be older. It also waits for pageOfBulletin to accept, so that a more
    // specific refusal is the one shown.
    if (bulletin && !target.day && std::holds_alternative<std::string>(page))
      if (std::optional<Message> failure = outOfDateBulletin(target, bulletin->date, storedPageDay(judging.folder),
                                                             judging.istanbulToday))
        return *failure;
  } else {
    page = checkedClassicPage(target, answer.body);
  }
  if (const Message* failure = std::get_if<Message>(&page)) return *failure;
  StoredUpdate stored{collectedText(target.address, std::get<std::string>(page)), std::nullopt};
  if (target.feed == Feed::Xml) stored.bulletinXml = answer.body;
  return stored;
}

}  // namespace

UpdateResult updateFromAnswer(const std::filesystem::path& folder, const UpdateTarget& target,
                              const FetchedAnswer& answer, std::chrono::steady_clock::time_point deadline,
                              std::chrono::milliseconds deadlineLength, const Clock& clock) {
  std::variant<StoredUpdate, Message> stored =
      storedUpdateOf(target, answer, {deadline, folder, clock.istanbulToday()});
  // Only a failure is reworded for a passed deadline; an answer already accepted is still stored.
  // DeadlinePassed has a message in transferFailure whatever the target, so the dereference holds.
  if (Message* failure = std::get_if<Message>(&stored)) {
    // An answer still being read when the deadline passed ends as a fetch past it does.
    if (std::chrono::steady_clock::now() > deadline)
      *failure = *transferFailure(target, {TransferEnd::DeadlinePassed, 0, {}, deadlineLength, {}});
    return failedUpdate(*failure);
  }
  UpdateResult result;
  RecordingSink notes;
  result.failure = storeAndLoad(folder, std::get<StoredUpdate>(stored), notes, result.rates);
  // Runs after the store because it reads the pair back from the folder, and only after success
  // because it adds to the rates just loaded.
  if (!result.failure) addStoredBulletinExtras(folder, result.rates);
  result.notes = std::move(notes.messages);
  return result;
}

UpdateResult runUpdate(const std::filesystem::path& folder, const UpdateRequest& request, const Clock& clock,
                       const std::atomic<bool>* cancel) {
  std::variant<UpdateTarget, Message> target = updateTarget(request.tcmbHost, request.feed, request.day);
  if (Message* failure = std::get_if<Message>(&target)) return failedUpdate(*failure);
  // Taken before the fetch, so reading gets only what the fetch leaves: with 30 seconds and a
  // fetch of 28, two remain.
  const auto deadline = std::chrono::steady_clock::now() + request.deadline;
  const FetchedAnswer answer = fetchHttp(std::get<UpdateTarget>(target).address, request.deadline, cancel);
  return updateFromAnswer(folder, std::get<UpdateTarget>(target), answer, deadline, request.deadline, clock);
}

}  // namespace zelvo
