/*
 * Sets the login before the member file is generated and opened in p's state.
 */
#include "support/generated_program.h"

#include "support/member_generator.h"

QString openGeneratedProgram(TempProgram &p, int members, int years, const QString &login)
{
    p.state.gsLoginId = login;
    return fixture::openGeneratedMemberFile(p.state, members, years);
}
