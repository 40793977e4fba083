#include "FuzzInput.h"

#include "platform/SingleInstance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  QStringList args;
  bool complete = false;
  bool front = false;
  const bool ok = SingleInstance::decodeMessage(input, &args, &complete, &front);
  if (SingleInstance::decodeMessage(input, nullptr, nullptr) != (ok && complete))
    fuzz::fail("a message is whole or not depending on who asks");
  if (!ok || !complete)
    return 0;

  // The running instance sees a message grow chunk by chunk: every prefix of
  // a whole message waits for more instead of being dropped.
  for (qsizetype cut : {qsizetype(0), input.size() / 2, input.size() - 1}) {
    bool prefixComplete = true;
    if (!SingleInstance::decodeMessage(input.left(cut), nullptr, &prefixComplete) || prefixComplete)
      fuzz::fail("a prefix of a whole message was dropped or taken as whole");
  }

  // What was taken can be handed over again unchanged.
  QStringList again;
  bool againFront = false;
  if (!SingleInstance::decodeMessage(SingleInstance::encodeMessage(args, front), &again, &complete,
                                     &againFront) ||
      !complete || again != args || againFront != front)
    fuzz::fail("a message encoded from decoded arguments decodes differently");
  return 0;
}
