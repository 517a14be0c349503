#include "support/generated_program.h"

#include "data/member_file.h"
#include "data/temp_database.h"
#include "support/member_generator.h"

QString openGeneratedProgram(TempProgram &p, int members, int years, const QString &login)
{
    p.state.gsLoginId = login;
    const QString path = p.home() + QStringLiteral("데이타/Member.mdb");
    fixture::generateReported(path, members, years);
    p.state.gsDbDir = p.home() + QStringLiteral("데이타/");
    p.state.gsDbName = QStringLiteral("Member.mdb");
    data::openMemberDatabase(p.state);
    data::gsTableDefX_Select(p.state);
    return path;
}
