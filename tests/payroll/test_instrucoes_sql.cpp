// Every SQL statement of the project against a database built from db/schema, so that a statement naming
// a table, view, procedure or column the schema lacks fails here rather than in a real run:
//  * the texts written in the sources (src/, app/), found by a scan that needs no list: each literal
//    joined with the literals concatenated to it, the values in between stood in by 0; the objects they
//    name must exist, and each text that is a whole statement so is run (in a transaction rolled back);
//  * the statements the managers build from their arguments, built with typical arguments and run the
//    same way (the scan sees only their pieces).
#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uMedias.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "engine/uQRHF_EMP_TLANBANCOHORASDBMGR.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uDepPensaoFNDBMGR.h"
#include "payroll/normal/uFolhaNormal_Prev_RescDBMGR.h"
#include "payroll/normal/uFolhaTomado_Prev_RescDBMGR.h"
#include "payroll/normal/uHist_FolhaDetalheDBMGR.h"
#include "payroll/normal/uPreviaRescisao.h"
#include "payroll/normal/uVerbaFNDetalheDBMGR.h"
#include "payroll/normal/uVerbasFNFCSelecoes.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "payroll/taker/uRateioVerbasTomDBMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uComp13SalDBMGR.h"
#include "payroll/vacation/uEncargosProvisao13.h"
#include "payroll/vacation/uFeriasGravacaoMGR.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "payroll/vacation/uProvisaoFeriasConsulta.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "payroll/vacation/uProvisoesGravadas.h"
#include "payroll/vacation/uVerificaProvisao.h"
#include "payroll/vacation/uVerificaProvisaoFerias.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uRateioCalculo13.h"
#include "platform/ombrel/uAvisoFeriasMGR.h"
#include "platform/ombrel/uClassZUBRASocial_Ferias.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFaltasItensMGR.h"
#include "platform/ombrel/uHistAumentoMGR.h"
#include "platform/ombrel/uParametrosRelatorio_RH.h"
#include "platform/ombrel/uPrepFNMGR.h"
#include "platform/ombrel/uQRH_EMP_TPBM_RECMGR.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uSindTRefMGR.h"
#include "platform/ombrel/uSitColMGR.h"
#include "platform/ombrel/uTransColMGR.h"
#include "support/SqlDasFontes.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace instrucoes_sql {

//! The error says the statement names something the database lacks (not that the text is only a piece).
bool FaltaObjeto(const std::string &prErro) {
    // The match is by substring and case-sensitive on the engine's message, so only errors whose
    // text contains one of these phrases count. A syntax, conversion or constraint error gives
    // false, and the tests pass over it. An ambiguous field name counts too, since it also shows a
    // statement that disagrees with the columns of the schema.
    for (const char *s :
         {"Table unknown", "Procedure unknown", "Column unknown", "Function unknown", "Ambiguous field name"})
        if (prErro.find(s) != std::string::npos)
            return true;
    return false;
}

//! The column the error names is qualified by an alias the text never declares: the text is the first
//! piece of a statement whose joins the code adds after it, not a statement that lacks a column.
bool AliasDeOutroPedaco(const std::string &prErro, const std::string &prSql) {
    // Captures the qualifier of the missing column. From "Column unknown", a line break and
    // "-FER.BDCODFE" it takes "FER"; \s* lets the dash stand on the next line. A column named
    // without a qualifier has no dot after the first word, so nothing matches, the function
    // returns false and the error stays a failure.
    static const std::regex coluna(R"(Column unknown\s*-([A-Za-z_][A-Za-z0-9_$]*)\.)");
    std::smatch m;
    if (!std::regex_search(prErro, m, coluna))
        return false;
    // Looks in the text for the captured alias after a word or a closing parenthesis, with an
    // optional "as" between them. For FER, "from T fer", "from T as fer" and "join SP_X(0) fer"
    // all match. Case is ignored because the engine may report the alias in upper case while the
    // source writes it in lower case. The pattern depends on the alias, so it is built per call
    // and cannot be static like the one above.
    const std::regex declarado(R"((\)|\b[A-Za-z_][A-Za-z0-9_$]*)\s+(as\s+)?)" + m[1].str() + R"(\b)",
                               std::regex::icase);
    // True means that Executa drops the error; a text that does hold the alias keeps it.
    return !std::regex_search(prSql, declarado);
}

//! Runs a statement in the open transaction; the error text when it names something missing, else "".
std::string Executa(TConexao &con, const std::string &sql) {
    // Only EDatabaseError is caught. Any other exception leaves the function and ends the calling
    // test.
    try {
        // A text that starts with select or with, after optional white space, returns rows and
        // goes through Query; everything else goes through Execute. The rows are thrown away,
        // because only whether the engine accepts the names matters.
        if (std::regex_search(sql, std::regex(R"(^\s*(select|with)\s)", std::regex::icase)))
            con.Query(sql);
        else
            con.Execute(sql);
    } catch (const EDatabaseError &e) {
        if (FaltaObjeto(e.what()) && !AliasDeOutroPedaco(e.what(), sql))
            return e.what();
    }
    // Reached after a clean run and after a tolerated error alike, so "" means that no name was
    // found missing, not that the statement succeeded.
    return "";
}

//! The tables, views and procedures of the database, upper-cased.
std::set<std::string> ObjetosDoBanco(TConexao &con) {
    // Relations and procedures share one set, so a lookup does not tell which kind of object a
    // name is. The caller compares exact text, hence the upper-casing here.
    std::set<std::string> nomes;
    // In Firebird rdb$relations lists tables, views and the system tables together, so no separate
    // query for views is needed. The names are trimmed because the system tables may pad them with
    // blanks, and a padded name would never equal one taken from a statement.
    for (const char *sql :
         {"select trim(rdb$relation_name) from rdb$relations", "select trim(rdb$procedure_name) from rdb$procedures"})
        for (const auto &row : con.Query(sql).rows)
            nomes.insert(UpperCase(row[0].AsString()));
    return nomes;
}

// Both tests that read the sources share this list. The function-local static makes the scan
// happen once, on the first call, and the returned reference stays valid until the program ends.
const std::vector<TextoSqlFonte> &Textos() {
    static const std::vector<TextoSqlFonte> textos = TextosDasFontes({"src", "app"});
    return textos;
}

// Adds nothing to the database fixture; it gives these tests a suite name of their own. The
// scanner's test below is a plain TEST because it needs no database.
class InstrucoesSqlTest : public DatabaseTest {};

// Fixes the contract of the scanner that the two source tests rely on. If it joined or split texts
// differently, those tests would run other statements than the program does, or skip some without
// a word.
TEST(TextosSqlDasFontes, JuntaOsLiteraisDeUmaExpressaoETomaOsValoresPorZero) {
    // Each case pairs a piece of C++ source with the texts expected from it, in order. A value
    // between literals becomes " null " with its own blanks: "A = " + S(x) + " and B = " gives "A
    // =  null  and B = ", hence the double blanks. A joined condition becomes " 1 = 1 " so that
    // the where clause stays valid. Format markers become null, but the % in '0.001.3%' is kept.
    // Comments and character literals give no text, and the two branches of a ?: stay separate.
    struct Caso {
        const char *fonte;
        std::vector<std::string> textos;
    } casos[] = {
        {R"x(CommandText("select * from T where A = " + S(x) + " and B = " + S(y));)x",
         {"select * from T where A =  null  and B =  null "}},
        {R"x(s = "select * from T where " + cond + " order by A";)x", {"select * from T where  1 = 1  order by A"}},
        {"f(\"select a \"\n   \"from T\"); // \"from U\"\n g(\"x\");", {"select a from T", "x"}},
        {R"x(x = c ? "a" : "b"; /* "c" */ y = 'q' + "d";)x", {"a", "b", "d"}},
        {R"x(Formata("select * from SP(%d, %d)", a, b);)x", {"select * from SP(null, null)"}},
        {R"x(s = "select 1 from T where X like '0.001.3%'";)x", {"select 1 from T where X like '0.001.3%'"}},
    };
    // "f.cpp" is only the file name given to the scanner; no such file is read, as the source text
    // is the second argument. The source is printed on failure, since the case has no other name.
    for (const Caso &c : casos) {
        std::vector<std::string> textos;
        for (const TextoSqlFonte &t : TextosDoFonte("f.cpp", c.fonte))
            textos.push_back(t.Sql);
        EXPECT_EQ(textos, c.textos) << c.fonte;
    }
    // Names are expected in order of appearance, including those inside an exists. The argument
    // list of SP_X(0) is cut off, aliases are left out, and so is rdb$database in the derived
    // table.
    EXPECT_EQ(ObjetosDoSql("select * from QRHF_EMP_TVERBAFN X join (select 1 from rdb$database) D on 1=1 left join "
                           "SP_X(0) P on 1=1 where exists (select 1 from VW_Y)"),
              (std::vector<std::string>{"QRHF_EMP_TVERBAFN", "SP_X", "VW_Y"}));
    // The "from" inside extract(year from B) introduces a value and not a table, so B must not
    // appear. The target of "update or insert into" must.
    EXPECT_EQ(ObjetosDoSql("update or insert into T (A) values (extract(year from B)) matching (A)"),
              (std::vector<std::string>{"T"}));
    // ENomeDeObjeto filters the names found in mere pieces of SQL. A full table name passes; a
    // name ending in an underscore is refused, being a prefix that the code completes at run time,
    // and so is the name of a column.
    EXPECT_TRUE(ENomeDeObjeto("QRHF_EMP_TVERBAINT_DET"));
    EXPECT_FALSE(ENomeDeObjeto("SP_QRHF_DADOS_IR_"));
    EXPECT_FALSE(ENomeDeObjeto("BDCODEMP"));
}

// Checks names only and runs nothing, so it also covers pieces that could not run alone. The test
// after it runs the whole statements and thereby reaches columns too.
TEST_F(InstrucoesSqlTest, OsObjetosQueAsFontesNomeiamExistemNoEsquema) {
    const std::set<std::string> objetos = ObjetosDoBanco(db.Con());
    std::string faltam;
    // Counts the lookups, not the distinct names: a table named in ten texts adds ten.
    int verificados = 0;
    for (const TextoSqlFonte &t : Textos()) {
        std::vector<std::string> nomes;
        // A text is looked at when it is a whole statement or holds " join " or " from " in lower
        // case with blanks around it. In a whole statement every name found must exist. In a
        // piece, ENomeDeObjeto must also accept the name, because an ordinary message with the
        // word "from" in it would otherwise yield false names.
        if (EInstrucaoSql(t.Sql) || t.Sql.find(" join ") != std::string::npos ||
            t.Sql.find(" from ") != std::string::npos)
            for (const std::string &n : ObjetosDoSql(t.Sql))
                if (EInstrucaoSql(t.Sql) || ENomeDeObjeto(n))
                    nomes.push_back(n);
        for (const std::string &n : nomes) {
            ++verificados;
            // Failures are gathered instead of asserted one by one, so a single run lists every
            // missing name with its file and line. A name missing in several texts is listed once
            // for each.
            if (!objetos.count(n))
                faltam += t.Arquivo + ":" + std::to_string(t.Linha) + ": " + n + "\n";
        }
    }
    // Guards against a scan that finds little or nothing, for instance when the source folders are
    // not reached: the list of missing names would then be empty and the test would pass without
    // checking anything.
    EXPECT_GT(verificados, 500);
    EXPECT_EQ(faltam, "") << "objects named in the sources that db/schema lacks";
}

// All the texts share one connection and one transaction, so a statement sees what earlier ones
// changed. Data-dependent errors are tolerated by Executa, which keeps the outcome a matter of
// names and not of rows.
TEST_F(InstrucoesSqlTest, AsInstrucoesEscritasNasFontesRodamNoEsquema) {
    TConexao &con = db.Con();
    con.StartTransaction();
    std::string falhas;
    int executadas = 0;
    for (const TextoSqlFonte &t : Textos()) {
        // A piece of a block can look like a statement and still depend on the text around it, so
        // it is left out here. Its object names are still checked by the previous test.
        if (!EInstrucaoSql(t.Sql) || EPedacoDeBloco(t.Sql))
            continue;
        // Counted before the run, so texts whose errors are tolerated are included.
        ++executadas;
        const std::string erro = Executa(con, t.Sql);
        if (!erro.empty())
            falhas += t.Arquivo + ":" + std::to_string(t.Linha) + ": " + erro + "\n" + t.Sql + "\n\n";
    }
    // Comes before the expectations and undoes the inserts, updates and deletes among the texts.
    con.Rollback();
    // Puts the number of statements into the test report, where a drop can be noticed while it is
    // still above the threshold below.
    RecordProperty("instrucoes", executadas);
    // Serves like the threshold of the previous test: too few statements mean that the scan or its
    // filters have stopped finding them, although no failure is listed.
    EXPECT_GT(executadas, 300);
    EXPECT_EQ(falhas, "");
}

// --- statements the managers build from their arguments ------------------------------------------------------

//! A manager's statement built with typical arguments: its name and the call that runs it.
struct Construtor {
    // Printed in front of the error when the entry fails; it is the only thing that tells which
    // entry it was, so it should name the manager and method.
    const char *nome;
    // Gets the component that owns the managers it creates. The call reports through exceptions
    // alone, and whatever the manager's methods return is ignored.
    std::function<void(TComponent &)> chama;
};

// The pointer is held by a unique_ptr although the manager also receives an owner. In a one-line
// entry the manager is destroyed at the end of the statement, and in a longer one at the end of
// the lambda; both come before the owner goes, as the caller declares it outside. It fits only
// classes whose CreateMgr can be called with the owner alone; others are created by hand below.
template <class M> std::unique_ptr<M> Mgr(TComponent &prOwner) { return std::unique_ptr<M>(M::CreateMgr(&prOwner)); }

// These are conditions and not values: the managers put them into their where clauses as text. The
// columns carry no alias, so a method that needs one gets a prefixed copy or its own text. The
// lambdas can use both without capturing them because they have static storage.
const std::string Emp = "BDCODEMP = 1", Col = "BDCODCOL = 1";

// To cover a new statement, add an entry or a call here. The first database error ends an entry,
// so the calls after it in the same lambda do not run; separate entries keep one failure from
// hiding another. Periods are given as year and month in one number, such as 202601, and some
// methods take a full day, such as 20260115.
const std::vector<Construtor> &Construtores() {
    static const std::vector<Construtor> lista = {
        {"TVerbaFNMGR.SearchCalculo", [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->SearchCalculo(1, 1, 202601); }},
        // The termination preview's records, and the items and income-tax rows offered to the host.
        {"TFOLHANORMAL_PREV_RESCMGR, TFolhaTomado_Prev_RescMGR (selects, deletions)",
         [](TComponent &o) {
             auto m = Mgr<TFOLHANORMAL_PREV_RESCMGR>(o);
             m->Select_Calc(Emp, Col);
             m->TemFolhaNoMes(1, 1);
             m->TemVerbaCongelada(1, 1);
             // Filled with codes and conditions so that the deletions are built with their filters
             // present. The same object serves the deletion for TFolhaTomado_Prev_RescMGR further
             // down.
             TParCalculoPrevia filtro;
             filtro.wCodigoRescisao = 2;
             filtro.wTipoAvisoPrevio = 1;
             filtro.wCentrodeCusto = "BDCODTPCC = 1";
             filtro.wSindicato = "BDCODSINTRAB = 1";
             filtro.wClasse = "BDCODCLA = 1";
             filtro.wFuncao = "BDCODTFUC = 1";
             m->ProcessoExclusao(Emp, Col, 202601, "2026-01-05", "", "", "", filtro);
             m->ExcluiCalc_Prev_Resc(1, 1, true);
             auto v = Mgr<TVERBAFN_PREV_RESCMGR>(o);
             v->Select_Calc(Emp, Col, 202601);
             v->Select_PreviaRescisao(Emp, Col, 202601, TVerbaProvDesc::vpdProvento);
             v->Select_Verbas_CalcInd(1, 1, 202601);
             v->Delete_ProcessoCalculo(1, 1);
             Mgr<TFolhaTomado_Prev_RescMGR>(o)->ProcessoExclusao(Emp, Col, 20260105, 0, "", "", "", filtro);
             std::unique_ptr<TSPVerbas_FN_FCMGR> sp(TSPVerbas_FN_FCMGR::CreateMgr(&o));
             // Two codes are passed so that the list in the statement has more than one element
             // and its separator is exercised as well.
             sp->SelectCalcMedias(Emp, Col, 202501, 202512, {"1.001", "9.010"});
             // Created by hand because CreateFichaMgr takes a second argument, which Mgr does not
             // pass.
             std::unique_ptr<TFichaIRRFFichaMGR> f(TFichaIRRFFichaMGR::CreateFichaMgr(&o, false));
             f->Select_CalculoFF(Emp, Col, 202601);
             // Same method as the line above, now with a first date set and the second left as a
             // default TDateTime, so both ways of calling it are built.
             f->Select_CalculoFF(Emp, Col, 202601, TDateTime::EncodeDate(2026, 2, 5), TDateTime());
             f->Select_Calculo_ComplementarFF(Emp, Col, 202601, TDateTime::EncodeDate(2026, 2, 5), true);
         }},
        {"TSitColMGR.SelectSitRef",
         [](TComponent &o) {
             Mgr<TSitColMGR>(o)->SelectSitRef(Emp, Col, TDateTime::EncodeDate(2025, 1, 1),
                                              TDateTime::EncodeDate(2025, 12, 31));
         }},
        {"THistAumentoMGR.Select_Calc", [](TComponent &o) { Mgr<THistAumentoMGR>(o)->Select_Calc(Emp, Col, 202512); }},
        {"TPrepFNMGR.Select_CalcProvisao",
         [](TComponent &o) { Mgr<TPrepFNMGR>(o)->Select_CalcProvisao(Emp, Col, 202512); }},
        {"TPrepFNMGR (cost-sharing selects)",
         [](TComponent &o) {
             auto m = Mgr<TPrepFNMGR>(o);
             m->Select_Calculo_Prop(Emp, Col, 202512, 1);
             m->Select_Proporcionalidades_Emp(1, 202512);
         }},
        {"THistAumentoMGR.Search_AumentoSalarial",
         [](TComponent &o) { Mgr<THistAumentoMGR>(o)->Search_AumentoSalarial(1, 1, 202512, TDateTime()); }},
        {"TRescisaoMGR (provision selects)",
         [](TComponent &o) {
             auto m = Mgr<TRescisaoMGR>(o);
             m->Select_Calculo(Emp, Col, 202603, true);
             m->Select_Calculo("", "", 202603, false);
             // The two flags are swapped in the next call, so each is built once on and once off.
             m->Select_Provisao(Emp, Col, 202603, 202603, true, false);
             m->Select_Provisao(Emp, "", 202603, 202603, false, true);
             m->Select_ProvisaoSemCalculo(Emp, Col, 202603);
             // The employee condition may hold a whole subselect, not just a comparison. As it
             // becomes part of the statement, TEMP_FILTRO_COLCON_REL has to exist in the schema
             // too.
             m->Select_Provisao(Emp, "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)", 202603, 202603,
                                true, false);
         }},
        {"TTransColMGR.Select_Provisao",
         [](TComponent &o) {
             auto m = Mgr<TTransColMGR>(o);
             m->Select_Provisao(Emp, Col, 202603);
             m->Select_Provisao(Emp, "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)", 202603);
         }},
        {"TVerbaFNMGR.SearchCalculoFN_FC",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->SearchCalculoFN_FC(1, 1, 202601); }},
        {"TVerbaFNMGR.Delete_ProcessoCalculo",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Delete_ProcessoCalculo(1, 1, 202601); }},
        {"TVerbaFNMGR.Select_Calc", [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Calc(Emp, Col, 202601); }},
        {"TVerbaFNMGR.Select_Calculo_FolhaNormal",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Calculo_FolhaNormal(Emp, Col, 202601); }},
        {"TVerbaFNMGR.Select_Calc_Periodo",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Calc_Periodo(Emp, Col, 20260115); }},
        {"TVerbaFNMGR.Select_Bases_Mes_Anterior",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Bases_Mes_Anterior(Emp, Col, 202512); }},
        {"TVerbaFNMGR.Select_VerbasIndenizacao",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_VerbasIndenizacao(); }},
        {"TVerbaFNMGR.Select_Verbas_Mes_Anterior",
         [](TComponent &o) {
             Mgr<TVerbaFNMGR>(o)->Select_Verbas_Mes_Anterior(Emp, Col, 202512, TDateTime::EncodeDate(2026, 1, 10));
         }},
        {"TVerbaFNMGR.Select_Caged", [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Caged(Emp, Col, 202601); }},
        {"TVerbaFNMGR.Select_ProcessoPlanoSaudeFN",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_ProcessoPlanoSaudeFN(1, 1, 202601); }},
        {"TVerbaFNMGR.Select_ProcessoPlanoSaudeFT",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_ProcessoPlanoSaudeFT(1, 1, 202601); }},
        {"TVerbaFNMGR.Select_Verba_CalcInd_HN",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Verba_CalcInd_HN(1, 1, 202601); }},
        {"TVerbaFNMGR.Select_Verbas_Mes_Anterior_FC",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Verbas_Mes_Anterior_FC(Emp, Col, 202512); }},
        {"TVerbaFNMGR.Select_Verbas_CalcInd",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Verbas_CalcInd(1, 1, 202601); }},
        {"TVerbaFNMGR.Select_Verbas_CalcInd (todos)",
         [](TComponent &o) { Mgr<TVerbaFNMGR>(o)->Select_Verbas_CalcInd(0, 0, 0); }},
        {"TVerbaFNMGR.Select_Calc_Folha_Norma_Comp (dezembro, pagamento da normal, acordo)",
         [](TComponent &o) {
             // This entry and the next call the same method with opposite optional arguments. Here
             // the fifth is 0 and the last three are set; there the fifth is 202603 and the last
             // three are 0. Keep both, since neither covers the other's form of the statement.
             Mgr<TVerbaFNMGR>(o)->Select_Calc_Folha_Norma_Comp(Emp, Col, 202612, 20261220, 0, 202612, 20261205, 3);
         }},
        {"TVerbaFNMGR.Select_Calc_Folha_Norma_Comp (periodo)",
         [](TComponent &o) {
             Mgr<TVerbaFNMGR>(o)->Select_Calc_Folha_Norma_Comp(Emp, "", 202601, 20260420, 202603, 0, 0, 0);
         }},
        {"THist_FolhaDetalheMGR.Select_ProcessoCalculo",
         [](TComponent &o) { Mgr<THist_FolhaDetalheMGR>(o)->Select_ProcessoCalculo(1, 1, 202601); }},
        {"THist_FolhaDetalheMGR.Select_RegistroAuxiliar",
         [](TComponent &o) {
             Mgr<THist_FolhaDetalheMGR>(o)->Select_RegistroAuxiliar(Emp, Col, TDateTime::EncodeDate(2026, 1, 31));
         }},
        {"THist_FolhaDetalheMGR.Select_ProcessoCalculo13",
         [](TComponent &o) { Mgr<THist_FolhaDetalheMGR>(o)->Select_ProcessoCalculo13(1, 1, 202512); }},
        {"TRateioCalculo13 (selects)",
         [](TComponent &) {
             // Built without an owner, which is why the parameter of this lambda has no name.
             TRateioCalculo13 r;
             r.SelectProporc(202512, 1);
             r.SelectVerbasCalc(1, 1, 202512);
             r.SelectVerbasRat(1, 1, 202512);
         }},
        {"TVerbaFNDetalheMGR.SelectReciboRescisao",
         [](TComponent &o) { Mgr<TVerbaFNDetalheMGR>(o)->SelectReciboRescisao(Emp, Col, 202601, 202602); }},
        {"TDepPensaoFNMGR.Select_RelatorioPagPensoes",
         [](TComponent &o) {
             // The array is not initialised by its declaration, so it must be filled before it is
             // passed. With all nine flags on, one call includes every option.
             std::array<bool, 9> todas;
             todas.fill(true);
             Mgr<TDepPensaoFNMGR>(o)->Select_RelatorioPagPensoes(202601, 202612, todas, 1);
         }},
        {"TQRHF_CALC_IR_DETALHAMENTOMGR.pFiltraDadosRelatorio (every filter)",
         [](TComponent &o) {
             auto m = Mgr<TQRHF_CALC_IR_DETALHAMENTOMGR>(o);
             TEdit_Codigo_Search_JOV empresas;
             TEdit_ColCon colaboradores;
             empresas.SetSelecao({1});
             colaboradores.SetSelecao({1, 2});
             // The filters are stored in the manager, so they must be set before
             // pFiltraDadosRelatorio builds the statement. The companies and employees do not go
             // this way: they are passed as pointers in the call itself.
             m->pSetFiltros(TSituacaoFuncionario::tcAtivosSemDemComTransf, "", "BDCODCLA = 1", "BDCODSINTRAB = 1",
                            "BDCODTFUC = 1");
             m->pFiltraDadosRelatorio(&empresas, &colaboradores, 1, 202601);
         }},
        {"TVerbasPrepFNMGR.getConsultaVerbasReferencia",
         [](TComponent &o) {
             auto m = Mgr<TVerbasPrepFNMGR>(o);
             TEdit_Codigo_Search_JOV empresas;
             empresas.SetSelecao({1});
             // The manager is given the address of the edit, not a list of codes, so the edit must
             // have its selection and still be alive when the next line builds the query.
             m->setEditEmpresa(&empresas);
             m->getConsultaVerbasReferencia(202601);
         }},
        // The stored 13th salary, its advance and its complement.
        {"TAd13SalarioMGR (selects)",
         [](TComponent &o) {
             auto m = Mgr<TAd13SalarioMGR>(o);
             m->Select_Calc(Emp, Col, 202511);
             m->SelectCalculo_Ano(Emp, Col, 2025);
             m->SelectCalculo_Ano("", "", 2025);
             m->SelectCalculo_Ano_Resc(Emp, Col, 11, 2025);
             m->SelectCalculo_Ano_Sit_Prov(Emp, Col, 2025);
             m->SelectMaiorQueCompetenciaAtual(Emp, Col, 202511);
             m->Select_Calculo13Salario(Emp, Col, 202512, true);
             m->Select_Calculo_FolhaNormal(1, 1, 202511, true);
             m->SearchCalculo(1, 1, 202511);
             m->SearchCalculoFerias(1, 1, 202511);
             m->SearchCalculo_Ano(1, 1, 2025);
             m->SearchCalculo_AnoFicha(1, 1, 2025);
             m->TemVerbaCongelada(1, 1, 202511);
             m->IsFolhaAutomaticaNoMes(1, 1, 202511);
             // Changes data, as ProcessoExclusao below does; the rollback in the test that runs
             // the list undoes it.
             m->UpdateFGTS(1, 1, 202511, Currency::FromUnits(1));
             TParCalculo filtro;
             m->ProcessoExclusao(Emp, Col, 202511, filtro);
             Mgr<TVerbaA13MGR>(o)->Select_CalculoIndividual(1, 1, 202511);
             Mgr<TDepPensaoA13MGR>(o)->Select_Calculo13Salario(Emp, Col, 2025);
             Mgr<TDepPensaoA13MGR>(o)->Select_CalculoIndividual13(1, 1, 2025);
         }},
        {"T13SalarioMGR (selects)",
         [](TComponent &o) {
             auto m = Mgr<T13SalarioMGR>(o);
             m->Select_Calc(Emp, Col, 202512);
             m->Select_RelMedias(Emp, Col, 2025);
             m->SelectCalculo_Ano(Emp, Col, 2025);
             m->SelectCalculo_Ano13C13(Emp, Col, 2025, 202512);
             // The last argument chooses an overload or variant for the preview; the same-named
             // call in the advance's entry above passes no such kind.
             m->SelectCalculo_Ano_Resc(Emp, Col, 11, 2025, TTipoRescisaoCalculo::trcPrevia);
             m->SelectCalculo_Ano_Sit_Prov(Emp, Col, 2025);
             m->SelectMaiorIgualQueCompetenciaAtual(Emp, Col, 202512);
             m->Select_CalculoIndividualFolhaNormal(1, 1, 202512);
             m->SearchCalculo_Ano(1, 1, 2025);
             m->SearchTransferencia(1, 1, TDateTime::EncodeDate(2025, 6, 1));
             m->TemVerbaCongelada(1, 1, 202512);
             m->ProcessoExclusao(Emp, Col, 202512, TParCalculo());
             auto v = Mgr<TVerba13SalMGR>(o);
             v->Select_CalculoIndividual(1, 1, 202512);
             v->Select_Complemento13(Emp, Col, 2025);
             v->Select_Complemento13Individual(1, 1, 2025);
             Mgr<TDepPensao13MGR>(o)->Select_Calculo13(1, 1, 202512);
             Mgr<TQRHF_EMP_TVERBA13_DETMGR>(o)->SelectRegistros(1, 1, 202512);
             // Last: it leaves its index on the manager's data set.
             m->Select_DeclaracaoRendimentos(Emp, Col, 2025);
         }},
        {"TFeriasGravacaoMGR (re-posting of the vacations paid in a period)",
         [](TComponent &o) {
             auto m = Mgr<TFeriasGravacaoMGR>(o);
             TInconsistencias_JOV lista;
             // Called with a closed period here and with a default end date on the next line, so
             // the statement is built for both kinds of period.
             m->ReContabiliza(TDateTime::EncodeDate(2026, 1, 1), TDateTime::EncodeDate(2026, 1, 31), 1, 0, &lista);
             m->ReContabiliza(TDateTime::EncodeDate(2026, 1, 1), TDateTime(), 1, 0, &lista);
         }},
        {"TComp13SalMGR (selects)",
         [](TComponent &o) {
             auto m = Mgr<TComp13SalMGR>(o);
             m->Select_Calc(Emp, Col, 202512);
             m->TemVerbaCongelada(1, 1, 202512);
             m->ProcessoExclusao(Emp, Col, TParCalculo(), 2025);
             Mgr<TVerbaC13SalMGR>(o)->Select_CalculoIndividual(1, 1, 2025);
             Mgr<TQRHF_EMP_TC13PENSAO_DEPMGR>(o)->Select_CalculoC13(1, 1, 2025);
         }},
        {"TVerbaRFEMGR (selects)",
         [](TComponent &o) {
             auto m = Mgr<TVerbaRFEMGR>(o);
             m->Select_Calc(Emp, Col, 202601);
             m->Select_Calc("", "", 0);
             m->Select_CalcFerias(1, 1, "2025-04-02", 1);
             m->Select_Provisao(Emp, "", 202601);
             m->Select_VerbasFerias(Emp, Col);
             m->Select_VerbasFeriasAbono(Emp, Col);
             m->Select_VerbasFeriasDobro(Emp, Col);
             m->Select_VerbasAbonoFeriasDobro(Emp, Col);
             m->PrepareGravacao();
         }},
        // What the vacation reads of the employee and writes for the web HR system.
        {"TQRH_EMP_TDET_AVISOFERIASMGR.SelectCalc",
         [](TComponent &o) {
             Mgr<TQRH_EMP_TDET_AVISOFERIASMGR>(o)->SelectCalc(Emp, Col);
             Mgr<TQRH_EMP_TDET_AVISOFERIASMGR>(o)->SelectCalc("", "");
         }},
        {"TFaltasItensMGR.SelectFalRef",
         [](TComponent &o) { Mgr<TFaltasItensMGR>(o)->SelectFalRef(1, 1, "202504", "202601"); }},
        {"TSindTRefMGR / TRH_COL_VINCMGR.Select_DiasAntecipados",
         [](TComponent &o) {
             Mgr<TRH_COL_VINCMGR>(o)->Select_DiasAntecipados(1, 1, 202601);
             Mgr<TSindTRefMGR>(o)->Select_DiasAntecipados(1, 202601);
         }},
        {"TClassZUBRASocial_Ferias.GravaTabelaZUBRASocial",
         [](TComponent &o) {
             TClassZUBRASocial_Ferias z(nullptr);
             // The whole filter is one public field, to be set before the call that uses it. Its
             // columns are qualified by fer, so the statement must declare that alias. Firebird
             // reads a date with slashes month first: '04/02/2025' is 2 April 2025.
             z.FFiltroSQL = " fer.BDCODEMP = 1 and fer.BDCODCOL = 1 and fer.BDINIPERAQUISFE = '04/02/2025' and "
                            "fer.BDCODFE = 1";
             z.GravaTabelaZUBRASocial();
         }},
        {"TProvisao13MGR (selects and statements)",
         [](TComponent &o) {
             // Created directly because the second argument, true, cannot be passed through Mgr.
             auto m = std::unique_ptr<TProvisao13MGR>(TProvisao13MGR::CreateMgr(&o, true));
             m->PrepareGravacao();
             m->DeleteApuracao(1, 1, 202603);
             m->SelectPeriodosComSaldo(Emp, Col, 202603);
             m->SelectTotalPago(Emp, Col, 202603, 202604, true);
             m->SelectTotalPago(Emp, "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)", 202603, 202603,
                                false);
             m->SelectTotalPagoAntes(Emp, Col, 202603);
             m->Select_SaldoProvisoes(Emp, Col, 202603, 5, false, true);
             m->Select_SaldoProvisoes("", "", 202603, -1, true, false);
             m->Select_SaldoProvisoesInicial(Emp, Col, 202603, false);
             m->Select_SomaProvisoes(Emp, "", 202603);
             m->Select_Provisao13ParaZeramento(Emp, Col, 202603);
             // GetSelect_Provisao13RescFC only returns the text, so it is handed to CommandText;
             // without that the statement would be built but never given to the manager.
             m->CommandText(m->GetSelect_Provisao13RescFC(Emp, Col, 202603));
             m->CommandText(m->GetSelect_Provisao13RescFC("BDCODEMP in (1)",
                                                          "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)",
                                                          202603));
             m->SelectConsulta(Emp, Col, 202603);
             m->SelectConsulta("", "", 0);
             TParametrosRelatorio_RH par;
             par.FCentrosTomadores = "BDCODTPCC = 1";
             par.FClasses = "BDCODCLA = 1";
             par.FSindicatos = "BDCODSINTRAB = 1";
             par.FFuncoes = "BDCODTFUC = 1";
             // Goes through the employee situations 0 to 8, since each can add its own condition
             // to the report. The flag alternates with them: true for 0, 2, 4, 6 and 8, false for
             // 1, 3, 5 and 7. A situation is thus built with one value of the flag, not with both.
             for (int sit = 0; sit <= 8; ++sit) {
                 par.FSitColaborador = sit;
                 m->Select_Relatorio_Provisao(Emp, Col, 202603, par, false, sit % 2 == 0, " order by 1");
             }
             // par still holds situation 8 from the last turn of the loop. This call turns on the
             // flag that the loop leaves false and passes no ordering.
             m->Select_Relatorio_Provisao(Emp, Col, 202603, par, true, true, "");
             m->ReContabiliza(TDateTime::EncodeDate(2026, 1, 1), TDateTime::EncodeDate(2026, 3, 31), 0, 1, nullptr);
             m->ReContabiliza(TDateTime::EncodeDate(2026, 1, 1), TDateTime(), 0, 1, nullptr);
             m->GetCodEmpSuc(1, 202603, 1, 1);
             m->SetExibeInfColLan(1, 202603);
         }},
        {"TProvisaoFeriasMGR (selects and statements)",
         [](TComponent &o) {
             auto m = std::unique_ptr<TProvisaoFeriasMGR>(TProvisaoFeriasMGR::CreateMgr(&o, true));
             m->PrepareGravacao();
             m->DeleteApuracao(1, 1, 202603);
             // A static method that is given the owner and not m, so it does not use the manager
             // created above.
             TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(&o, 1, 1, 202603);
             m->SelectPeriodosComSaldo(Emp, Col, 202603);
             // The conditions need the alias pf here, so the prefix is put before the shared
             // texts: "pf." and Emp give "pf.BDCODEMP = 1". This works only while each text is a
             // single comparison that begins with its column.
             m->SelectTotalPagoProvisoes("pf." + std::string(Emp), "pf." + std::string(Col),
                                         "pf.bdiniperaquispfer in ('02/04/2025')", 202603, 202603);
             m->SelectTotalPagoProvisoes("", "", "", 202603, 0);
             m->SelectTotalPagoProvisoesSemPA();
             m->Select_AcertoPagtoAntesRescisao(1, 1, 202603);
             m->Select_SaldoProvisoes(Emp, Col, 202603, 3, true);
             m->Select_SaldoProvisoes("", "", 202603, -1, false);
             m->Select_SaldoInicialProvisoes(Emp, Col, 202603);
             m->Select_SomaProvisoes(Emp, "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)", 202603);
             m->Select_ProvisaoFeriasNaoZeradaNoMes(1, 1, 202603, "02/04/2025");
             m->Select_ProvisaoFeriasParaZeramento(Emp, Col, 202603);
             m->CommandText(m->GetSelect_ProvisaoFeriasRescFC(Emp, Col, 202603));
             m->CommandText(m->GetSelect_ProvisaoFeriasRescFC("", "", 202603));
             m->SelectConsulta(Emp, Col, 202603);
             m->SelectConsulta("", "", 0);
             TParametrosRelatorio_RH par;
             par.FCentrosTomadores = "BDCODTPCC = 1";
             par.FClasses = "BDCODCLA = 1";
             par.FSindicatos = "BDCODSINTRAB = 1";
             par.FFuncoes = "BDCODTFUC = 1";
             // Same walk through the situations as for the 13th salary provision, with the
             // alternating flag as the last argument.
             for (int sit = 0; sit <= 8; ++sit) {
                 par.FSitColaborador = sit;
                 m->Select_Relatorio_Provisao(Emp, Col, 202603, par, sit % 2 == 0);
             }
             m->ReContabiliza(TDateTime::EncodeDate(2026, 1, 1), TDateTime::EncodeDate(2026, 3, 31), 0, 1, nullptr);
             m->ReContabiliza(TDateTime::EncodeDate(2026, 1, 1), TDateTime(), 0, 1, nullptr);
             m->SetExibeInfColLan(1, 202603);
         }},
        {"Stored provisions (deletion checks, counts, entries)",
         [](TComponent &) {
             // The statements are reached through the payroll kind, looked up by name, and not
             // through a manager. The result is dereferenced at once, so both names must be ones
             // that TipoDeFolha knows.
             for (const char *nome : {"provisao-13", "provisao-ferias"}) {
                 const TTipoDeFolha &t = *TipoDeFolha(nome);
                 t.VerificaExclusao(1, {1, 2}, 202603);
                 t.Gravados(1, 202603, 1, 99);
                 t.ContaPeriodo(1, 202601, 202603);
                 t.Lancamentos(1, 202601, 202603);
             }
         }},
        {"TEmpCalc (company parameters)",
         [](TComponent &o) {
             auto m = Mgr<TEmpCalc>(o);
             m->Select_Calc(Emp, 202603);
             m->Select_Calc("", 202603);
             m->SelectCalcResumo(Emp, 202603);
             m->SelectProvisoes(Emp, 202603);
         }},
        {"TQRH_EMP_TPBM_RECMGR (relief revenue)",
         [](TComponent &o) {
             auto m = Mgr<TQRH_EMP_TPBM_RECMGR>(o);
             m->SelectBasesPBM(Emp, 202603);
             m->SelectBasesPBM13Sal(Emp, 202603);
             m->SelectBasesPBM13SalResc("", 202603);
         }},
        {"TEncargosProvisao13 (month flags of the payrolls)",
         [](TComponent &) {
             TEncargosProvisao13 e(202603);
             e.CarregaMesesPBM13();
         }},
        {"TFeriasRefMGR.Select_Provisao (paid vacation months of the vacation provision)",
         [](TComponent &o) {
             auto m = Mgr<TFeriasRefMGR>(o);
             m->Select_Provisao(Emp, Col, 202603);
             m->Select_Provisao(Emp, "", 202603);
         }},
        {"TVerificaProvisaoFerias and the vacation provision's reading (checks of a month)",
         [](TComponent &o) {
             TInconsistencias_JOV lista;
             TRecordingDialogs dialogos;
             // Put in place before the checks run, so that a dialog they raise goes to the
             // recorder and the test does not wait for an answer. It is declared after dialogos
             // and therefore destroyed first, while the recorder still exists.
             const DialogsGuard guarda(dialogos);
             TVerificaProvisaoFerias v(&o, &lista);
             // Must be set before the checks, which ask it about employees. Answering true for
             // every employee keeps them from being left out of the checks on this ground.
             v.FColaboradorNoCalculo = [](int, int) { return true; };
             v.VerificaDiferencas(202603, Emp, Col);
             v.VerificaDiferencas(202603, "", "");
             v.VerificaDiferencas2(1, 1, 202603);
             v.VerificaContabilizacao(202603, Emp, Col);
             v.VerificaContabilizacao(202603, "", "");
             // Called directly because the callback above answers without touching the database,
             // so the statement behind the real answer would otherwise not be run.
             provisao::ColaboradorNoCalculo(1, 1, 202603);
             LeProvisaoFerias(1, 202603, {});
         }},
        {"TFolhaTomadorMGR (shares, re-posting, FGTS corrections)",
         [](TComponent &o) {
             auto m = Mgr<TFolhaTomadorMGR>(o);
             m->Select_Calc(Emp, Col, 202603, 1);
             m->Select_Calc("", "", 0, 0);
             m->ReContabiliza(TDateTime::EncodeDate(2026, 1, 1), TDateTime(), 1, 0, nullptr);
             TListaScript s;
             std::unique_ptr<TFolhaTomadorMGR> v(TFolhaTomadorMGR::CreateMgr(nullptr));
             // The script functions receive this data set by reference, so it gets its statement
             // first. The six columns are named one by one, and each must exist in the table.
             v->CommandText("select BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDFORMULA, BDCHAVE from "
                            "TOL_QRHF_EMP_TFGTS_FT");
             TFolhaTomadorMGR::UpdateFGTS_Script(s, 1, 1, 0, 202603, 10, Currency(), *v);
             TFolhaTomadorMGR::UpdateFGTSFE_Script(s, 1, 1, 7, 202603, 10, Currency(), *v);
             TFolhaTomadorMGR::UpdateFGTS13_Script(s, 1, 1, 0, 202603, 10, Currency(), *v);
             // The direct updates stand beside the script versions above: those are given a list
             // to write to, while these take only codes, period and a number.
             m->UpdateFGTS(1, 1, 0, 202603, 10);
             m->UpdateFGTS13(1, 1, 7, 202603, 10);
         }},
        {"TRateioVerbasTomMGR (fixed percentages per taker)",
         [](TComponent &o) {
             auto m = Mgr<TRateioVerbasTomMGR>(o);
             m->Select_Calculo(Emp, Col, 202603);
             m->Select_Calculo("", "", 202603);
             m->Select_Edit(1);
             m->Select_Consulta(1, 1, 202603);
             m->Select_Consulta(0, 0, 0);
             m->GetPercentualAgrupado(1, 1, 202603, 1);
         }},
        {"Vouchers (counted months, consultation, report, deletion, what the count reads)",
         [](TComponent &o) {
             auto t = Mgr<TQRHF_EMP_TAPVALTRANSMGR>(o);
             t->SelectApuracao(Emp, Col, 202603);
             t->SelectTemValeTrans(Emp, Col);
             t->SelectTemValeTrans("", "");
             t->Select_Consulta(1, 1, 202603);
             // The consultation is built twice: through Select_Consulta with codes, and here as
             // text with zeros in their place, handed over by CommandText.
             t->CommandText(t->GetSQL_Consulta(0, 0, 0, true));
             t->GetRelatorioValeTransporte(Emp, Col, 202603, 2, 1);
             t->GetRelatorioValeTransporte("", "", 202603, 1, 0);
             // DeleteApuracao has two forms, one taking codes and one taking conditions. Both are
             // called, with a different kind of count each; the meal vouchers below use the third
             // kind, taNenhum.
             t->DeleteApuracao(1, 1, 202603, TTipoApuracao::taManual);
             t->DeleteApuracao(Emp, Col, 202603, TTipoApuracao::taAutomatico);
             auto r = Mgr<TQRHF_EMP_TAPVALREFMGR>(o);
             r->SelectApuracao(Emp, Col, 202603);
             r->Select_Consulta(1, 1, 202603);
             r->GetRelatorioValeRefeicao(Emp, Col, 202603, 1, 1);
             r->GetRelatorioValeRefeicao("", "", 202603, 1, 0);
             r->DeleteApuracao(1, 1, 202603, TTipoApuracao::taNenhum);
             // From here on come the managers whose data the count reads, each used for one select
             // and then released.
             Mgr<TQHDiasMGR>(o)->Select_Calculo(Emp, Col, 202603, -1);
             Mgr<TItiColMGR>(o)->Select_Calculo(Emp, Col, 202603);
             Mgr<TQRHF_EMP_TCONVREFCOLMGR>(o)->Select_Calculo(Emp, "", 202603);
             Mgr<TFaltasItensMGR>(o)->SelectFalRef(Emp, Col, TDateTime::EncodeDate(2026, 3, 1),
                                                   TDateTime::EncodeDate(2026, 3, 31));
             Mgr<TFeriasMGR>(o)->SelectFerRef(Emp, Col, TDateTime::EncodeDate(2026, 3, 1),
                                              TDateTime::EncodeDate(2026, 3, 31));
         }},
        {"TQRHF_EMP_TLANBANCOHORASMGR (time bank)",
         [](TComponent &o) {
             auto m = Mgr<TQRHF_EMP_TLANBANCOHORASMGR>(o);
             m->SelectSaldoCompetencia(Emp, Col, 202603);
             m->SelectSaldoCompetencia("", "", 202603);
             m->GetSaldoInicial(1, 1, 202603);
             m->SelectReferenciaEmHoras(1, 202603);
             // The conditions are written out with the alias bh instead of using Emp and Col. In a
             // statement with joins, an unqualified column could be reported as ambiguous, which
             // FaltaObjeto counts as a failure.
             m->SelectConsulta("bh.BDCODEMP = 1", "bh.BDCODCOL = 1");
             m->SelectConsulta("", "");
             m->DeleteLanc(1, 1, 202603);
             // The first argument is a Variant: a number here and an empty Variant on the next
             // line, so both cases are built.
             m->SetDAOBancoHorasExistentes(Variant(1), "BDREFERENCIA = 202603");
             m->SetDAOBancoHorasExistentes(Variant(), "");
         }},
    };
    return lista;
}

// Covers what the scan cannot put together: statements whose shape depends on arguments. No
// minimum count is needed, as the list is written by hand and cannot come out empty by accident.
TEST_F(InstrucoesSqlTest, AsInstrucoesQueOsGerentesMontamRodamNoEsquema) {
    TConexao &con = db.Con();
    con.StartTransaction();
    std::string falhas;
    for (const Construtor &c : Construtores()) {
        // A fresh owner for each entry keeps its components from reaching the next one. It is
        // declared outside the try, so when a call throws, the managers in the lambda are unwound
        // first and the owner is destroyed after the catch.
        TComponent owner(nullptr);
        try {
            c.chama(owner);
        } catch (const EDatabaseError &e) {
            // Unlike Executa, no alias check is made: the manager has built the whole statement,
            // so an undeclared alias is a real failure here. Other database errors are ignored,
            // but they too end the entry at the call that raised them.
            if (FaltaObjeto(e.what()))
                falhas += std::string(c.nome) + ": " + e.what() + "\n\n";
        }
    }
    // Rolls back what the deletions, updates and re-postings in the list did, before the
    // expectation is checked.
    con.Rollback();
    EXPECT_EQ(falhas, "");
}

} // namespace instrucoes_sql
} // namespace folha::test
