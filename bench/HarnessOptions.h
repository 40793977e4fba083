#pragma once

// A harness's command line: "--name value" pairs, each setting a whole number
// or a text the harness named beforehand. Anything else is a usage error.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdio>

struct HarnessOptions {
  QHash<QString, int *> numbers; // each must come out at least 1
  QHash<QString, QString *> texts;

  // False (and the usage line on stderr) for an unknown option, a missing
  // value or a number below 1.
  bool parse(const QStringList &args, const char *usage) const {
    bool ok = args.size() % 2 == 0;
    for (int i = 0; ok && i + 1 < args.size(); i += 2) {
      if (int *number = numbers.value(args[i]))
        *number = args[i + 1].toInt(&ok);
      else if (QString *text = texts.value(args[i]))
        *text = args[i + 1];
      else
        ok = false;
    }
    for (const int *number : numbers)
      ok = ok && *number >= 1;
    if (!ok)
      std::fprintf(stderr, "usage: %s\n", usage);
    return ok;
  }
};
