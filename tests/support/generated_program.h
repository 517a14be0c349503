#pragma once
// The benchmarks' start: a program folder signed in as `login` whose member file (데이타/Member.mdb) is generated
// with `members` members and `years` years of dues, opened as the program opens it.
#include "support/temp_program.h"

// Returns the member file's path.
QString openGeneratedProgram(TempProgram &p, int members, int years, const QString &login);
