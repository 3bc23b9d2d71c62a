/*
 * Runs one rate update without blocking: start turns the request into a target and passes its
 * address to fetch_, finish turns the answer into stored files and loaded rates, and report hands
 * over the result. Each outcome of a started run goes through report, which also ends the run
 * marked by running_. target_ and done_ carry the request over to the later callback, so only one
 * run may use them at a time.
 */
#include "update/rate_update.h"

#include <QByteArray>
#include <QTimer>

#include <variant>

#include "update/bulletin_xml.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

UpdateResult failed(Message message) {
  UpdateResult result;
  result.failure = std::move(message);
  return result;
}

// The stored files an answer becomes, or the message why it cannot replace them.
std::variant<StoredUpdate, Message> storedUpdateOf(const UpdateTarget& target, const FetchedAnswer& answer) {
  if (std::optional<Message> failure = transferFailure(target, answer)) return *failure;
  std::variant<std::string, Message> page;
  if (target.feed == Feed::Xml) {
    std::string whyNot;
    const std::optional<Bulletin> bulletin = readBulletinXml(
        QByteArray(answer.body.data(), static_cast<qsizetype>(answer.body.size())), &whyNot);
    page = pageOfBulletin(target, bulletin, whyNot);
  } else {
    page = checkedClassicPage(target, answer.body);
  }
  if (const Message* failure = std::get_if<Message>(&page)) return *failure;
  StoredUpdate stored{collectedText(target.address, std::get<std::string>(page)), std::nullopt};
  // The bytes as they arrived, not the converted page, because the record in kur.raw is computed
  // over them.
  if (target.feed == Feed::Xml) stored.bulletinXml = answer.body;
  return stored;
}

}  // namespace

bool RateUpdate::start(const UpdateRequest& request, std::function<void(const UpdateResult&)> done) {
  if (running_) return false;
  running_ = true;
  done_ = std::move(done);
  std::variant<UpdateTarget, Message> target = updateTarget(request.tcmbHost, request.feed, request.day);
  if (Message* failure = std::get_if<Message>(&target)) {
    // Reported from the event loop, as every other outcome is.
    QTimer::singleShot(0, &context_, [this, message = *failure] { report(failed(message)); });
    // True even though no fetch began: the caller still hears through done, and false keeps its
    // one meaning, that another update is running.
    return true;
  }
  target_ = std::get<UpdateTarget>(std::move(target));
  fetch_.start(target_.address, request.deadline, [this](FetchedAnswer answer) { finish(answer); });
  return true;
}

void RateUpdate::finish(const FetchedAnswer& answer) {
  std::variant<StoredUpdate, Message> stored = storedUpdateOf(target_, answer);
  if (Message* failure = std::get_if<Message>(&stored)) {
    report(failed(*failure));
    return;
  }
  UpdateResult result;
  RecordingSink notes;
  result.failure = storeAndLoad(folder_, std::get<StoredUpdate>(stored), notes, result.rates);
  result.notes = std::move(notes.messages);
  report(std::move(result));
}

void RateUpdate::report(UpdateResult result) {
  // The state is cleared before the call, so done may itself start the next update without being
  // refused or having its new callback wiped.
  running_ = false;
  const std::function<void(const UpdateResult&)> done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

}  // namespace zelvo
