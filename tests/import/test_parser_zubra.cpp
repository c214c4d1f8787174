// The import interpreter: web-HR dates and reference months, combo conversions, descriptions, the
// cache of look-ups per reference month, and the notice projection of a termination.
#include "import/webhr/uParserZubra.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace folha {
namespace {

using test::DatabaseTest;
using test::DemoDatabaseTest;
using test::Exec;

//! Evaluates an import formula at the month and answers its value as text (dates as dd/mm/yyyy).
std::string Avalia(TParserZUBRA &p, const std::string &formula) {
    const Variant v = p.Execute(formula, 1, std::to_string(p.RefEmUso()), "", "", 0, "", nullptr);
    return v.Type() == VarType::Date ? FormatDateTime("dd/mm/yyyy", v.AsDateTime()) : v.AsString();
}

//! The host's working month for the scope.
struct MesDoHost {
    explicit MesDoHost(int ano, int mes, int dia = 10)
        : anterior(SetWP_DATA_ATUAL(TDateTime::EncodeDate(ano, mes, dia))) {}
    ~MesDoHost() { SetWP_DATA_ATUAL(anterior); }
    TDateTime anterior;
};

TEST(ParserZubra, DatesOfTheWebHRBecomeDaysMonthsAndCounts) {
    struct Caso {
        const char *formula, *esperado;
    } casos[] = {
        {"DateToRefInt('05/03/2024')", "202403"},
        {"DateToRefInt('20240305')", "202403"},
        {"DateToRefInt('00/00/0000')", "0"},
        {"InverteRef('03/2024')", "202403"},
        {"GetPrimeiroDiaMes('202403')", "01/03/2024"},
        {"GetPrimeiroDiaMes('03/2024')", "01/03/2024"},
        {"GetDataVazia('2024-03-05')", "05/03/2024"},
        {"GetDataVazia('0000-00-00')", "0"},
        {"GetDataVazia('00:00:00')", "0"},
        {"GetDataVazia('/  /')", "0"},
        {"GetDataVazia('2024-03-05 10:00:00')", "0"},
        // 01/03 to 30/03, both days counted: 30 days
        {"GetQdeDiasPeriodo('01/03/2024', '30/03/2024')", "30"},
        {"GetQdeDiasPeriodo('01/03/2024', '01/03/2024')", "1"},
        {"GetQdeDiasPeriodo('01/03/2024', '')", "0"},
        // admission 01/03/2024 + 45 + 45 days = 30/05/2024; + 45 = 15/04/2024
        {"GetFimPrazo('01/03/2024', '45', '45')", "30/05/2024"},
        {"GetFimPrazo('01/03/2024', '45', '')", "15/04/2024"},
        {"GetFimPrazo('01/03/2024', '', '45')", "0"},
        {"GetRefData('2024-03-15')", "202403"},
        {"GetRefData('15-03-2024')", "202403"},
        {"GetRefData('15032024')", "202403"},
        {"GetRefData('')", "0"},
        // vacation ending 31/01/2024, the day after is in February
        {"GetReferenciaAbonoFerias('10', '31/01/2024')", "202402"},
        {"GetReferenciaAbonoFerias('0', '31/01/2024')", "0"},
    };
    TParserZUBRA p(nullptr);
    for (const Caso &c : casos)
        EXPECT_EQ(Avalia(p, c.formula), c.esperado) << c.formula;
    EXPECT_EQ(TParserZUBRA::ConverteDataTiraTraco("2024-03-05", true), "05/03/2024");
    EXPECT_EQ(TParserZUBRA::ConverteDataTiraTraco("05-03-2024", true), "05/03/2024");
    EXPECT_EQ(TParserZUBRA::ConverteDataTiraTraco("05032024", true), "05/03/2024");
    EXPECT_EQ(TParserZUBRA::ConverteDataTiraTraco("2024-03-05", false), "05032024");
    EXPECT_EQ(TParserZUBRA::ConverteDataTiraTraco("05/03/2024", true), "05/03/2024");
    EXPECT_EQ(TParserZUBRA::ConverteDataTiraTraco("2024-3-5", true), "2024-3-5");
}

TEST(ParserZubra, CodesOfTheWebHRBecomeThisSystemsCodes) {
    struct Caso {
        const char *formula, *esperado;
    } casos[] = {
        {"GetVincEmpCol(101)", "0"},
        {"GetVincEmpCol(103)", "9"},
        {"GetFaltasNotif('   ')", "FALSE"},
        {"GetFaltasNotif('10/03/2024')", "TRUE"},
        {"GetTipoDsrFalta(3)", "9"},
        {"GetTipoDsrFalta(2)", "2"},
        {"GetTipoDescontoFalta(2)", "9"},
        {"GetTipoDescontoFalta(0)", "1"},
        {"GetTipoDescontoFalta('')", "0"}, // an empty type counts as 1, which gives 0
        {"GetRegimePrevidenciario('1')", "0"},
        {"GetRegimePrevidenciario('0')", "0"},
        {"GetRegimePrevidenciario('x')", "0"},
        {"GetRegimePrevidenciario('3')", "2"},
        // list 1 (blood type): web HR "012345678", here "123478560": 4 is at position 5, which is 7 here
        {"ConverteCamposComboBox(1, '4')", "7"},
        {"ConverteCamposComboBox(8, '4')", "6"},
        {"ConverteCamposComboBox(6, '9')", "3"},
        {"ConverteCamposComboBox(2, '9')", "0"},
        {"ConverteCamposJSONTolvo('null')", "0"},
        {"ConverteCamposJSONTolvo('5')", "5"},
        {"ConvCatAutonomoEProlaborista('01')", "11"},
        {"ConvCatAutonomoEProlaborista('15')", "13"},
        {"GetBanco_ModoPgto('1')", "2"},
        {"GetBanco_ModoPgto('2')", "1"},
        {"GetDescEstadoCivil('1')", "Casado"},
        {"GetDescEstadoCivil('x')", "Não informado"},
        {"GetDescSexoCol('1')", "Masculino"},
        {"GetDescSexoCol('2')", "Feminino"},
        {"GetCodTipoAso('5')", "1"},
        {"GetDescTipoASO('9')", "Exame médico demissional"},
        {"GetTituloEleitor('1234 5678 9012')", "1234567890/12"},
        {"GetTituloEleitor('abc')", ""},
        {"GetPercFGTS('7', '101')", "2"},
        {"GetPercFGTS('1', '901')", "0"},
        {"GetPercFGTS('1', '101')", "8"},
        {"GetStatusQC('nao_qualificado')", "2"},
        {"GetValorMaisUm('4')", "5"},
        {"GetValorMaisUm('x')", "0"},
        {"GetDescricaoLongaSemQuebra('a<#!#>b<br />c')", "a;b c"},
    };
    TParserZUBRA p(nullptr);
    for (const Caso &c : casos)
        EXPECT_EQ(Avalia(p, c.formula), c.esperado) << c.formula;
}

TEST(ParserZubra, NamesOutsideTheImportVocabularyGoToThePayrollsAndUnknownNamesFail) {
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Avalia(p, "getrefdata('2024-03-15')"), "202403"); // any letter case
    EXPECT_EQ(Avalia(p, "2 + 3"), "5");
    EXPECT_THROW(Avalia(p, "GetNadaDisso(1)"), EParserError);
    EXPECT_THROW(Avalia(p, "GetVincEmpCol('abc')"), std::exception); // an integer argument that is none
}

TEST(ParserZubra, TheReferenceMonthInUseIsTheInterpretersElseTheHosts) {
    const MesDoHost mes(2024, 5);
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Avalia(p, "GetRefAtual"), "202405");
    p.SetReferencia(202403);
    EXPECT_EQ(Avalia(p, "GetRefAtual"), "202403");
}

class ParserZubraBanco : public DatabaseTest {};

TEST_F(ParserZubraBanco, ATimeCardDateAfterTheClosingDayBelongsToTheNextMonth) {
    const MesDoHost mes(2024, 1);
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (3, 'Sem parametros')");
    Exec("INSERT INTO QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDFECHAMESEMP) VALUES (1, 202301, 20)");
    Exec("INSERT INTO QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDFECHAMESEMP) VALUES (2, 202301, 30)");
    TParserZUBRA p(nullptr);
    p.SetReferencia(202401);
    struct Caso {
        const char *empresa, *data, *esperado;
    } casos[] = {
        {"1", "25/12/2023", "202401"}, // day 25 after the closing day 20: January, the year turning
        {"1", "20/12/2023", "202312"}, // on the closing day itself: its own month
        {"2", "31/12/2023", "202312"}, // closing day 30 never moves the month
        {"3", "25/12/2023", "202312"}, // no calculation parameters: the date's month
        {"0", "25/12/2023", "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(p.GetRefCartaoPonto(c.empresa, c.data), c.esperado) << c.empresa << " " << c.data;
}

class ParserZubraDemo : public DemoDatabaseTest {};

TEST_F(ParserZubraDemo, AnAdmissionOrABirthOfSomeoneRegisteredTakesTheHostsMonth) {
    const MesDoHost mes(2026, 3);
    TParserZUBRA p(nullptr);
    // employee 1 of company 1 exists; 999 does not
    EXPECT_EQ(p.GetRefDataAdm("1", "1", "2026-01-15"), "202603");
    EXPECT_EQ(p.GetRefDataAdm("1", "999", "2026-01-15"), "202601");
    EXPECT_EQ(p.GetRefDataAdm("0", "1", "15/01/2026"), "202601");
    EXPECT_EQ(p.GetRefDataAdm("1", "1", "2026-05-15"), "202605"); // later than the host's month: its own
    Exec("INSERT INTO QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN) VALUES (1, 1, 7, 'Filha')");
    EXPECT_EQ(p.GetRefDataNascDep("1", "1", "7", "2010-06-01"), "202603");
    EXPECT_EQ(p.GetRefDataNascDep("1", "1", "8", "2010-06-01"), "201006");
}

TEST_F(ParserZubraDemo, ALookUpIsReadOncePerMonthAndComesBackInItsEntrysKind) {
    Exec("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDSIGLAUF, BDCODIBGE) VALUES (501, 'Curitiba', 'PR', 4106902)");
    TParserZUBRA p(nullptr);
    p.SetReferencia(202603);
    Variant v;
    TArgs a{Variant("4106902")};
    ASSERT_TRUE(p.GetValue("GetCodCidIBGE", v, a));
    EXPECT_EQ(v.Type(), VarType::Text); // the method's own kind the first time
    EXPECT_EQ(v.AsString(), "501");
    Exec("UPDATE TCIDADE SET BDCODIBGE = 0 WHERE BDCODCID = 501");
    TArgs b{Variant("4106902")};
    ASSERT_TRUE(p.GetValue("getcodcidibge", v, b));
    EXPECT_EQ(v.Type(), VarType::Integer); // the entry's kind afterwards, without reading again
    EXPECT_EQ(v.AsInteger(), 501);
    p.SetReferencia(202604); // another month reads again
    TArgs c{Variant("4106902")};
    ASSERT_TRUE(p.GetValue("GetCodCidIBGE", v, c));
    EXPECT_EQ(v.AsString(), "0");
}

TEST_F(ParserZubraBanco, TheCountryIsKeyedByTheRowsJSONFlag) {
    Exec("INSERT INTO TPAIS (BDCODPAIS, BDCODFED, BDCODPAISZUBRA, BDDESCPAIS) VALUES (1, 105, 1058, 'Brasil')");
    Exec("INSERT INTO TPAIS (BDCODPAIS, BDCODFED, BDCODPAISZUBRA, BDDESCPAIS) VALUES (2, 1058, 77, 'Outro')");
    TParserZUBRA p(nullptr);
    p.SetJSON(true);
    EXPECT_EQ(Avalia(p, "GetCodPais('1058')"), "1"); // the web HR's own code
    p.SetJSON(false);
    EXPECT_EQ(Avalia(p, "GetCodPais('1058')"), "2"); // the federal code
    EXPECT_EQ(Avalia(p, "GetDescPais('105')"), "Brasil");
}

// The notice of a dismissal: 30 days, plus 3 a completed year of service from 13/10/2011 on
// (Lei 12.506/2011), 90 days at most; the company setting says whether the first year counts.
TEST_F(ParserZubraDemo, TheNoticeProjectionCountsThreeDaysAYearUpToNinety) {
    const MesDoHost mes(2026, 3);
    Exec("UPDATE QRH_BASE_TPREPRESC SET BDINIPRES = 1, BDAVPREPRES = '0' WHERE BDCODPRES = 11");
    Exec(
        "UPDATE QRH_EMP_TCOLCON SET BDDATAADMCOL = '2015-02-01', BDIDZUBRA = 7001 WHERE BDCODEMP = 1 AND BDCODCOL = 1");
    struct Caso {
        int tipo;
        const char *notificacao, *esperado;
    } casos[] = {
        // 01/02/2015 to 15/03/2020: 5 completed years; 30 + 5 x 3 = 45 days; 15/03/2020 + 45 = 29/04/2020
        {1, "15/03/2020", "29/04/2020"},
        // the first year not counted: 30 + 4 x 3 = 42 days; 15/03/2020 + 42 = 26/04/2020
        {0, "15/03/2020", "26/04/2020"},
        // before 13/10/2011 the notice is 30 days: 12/10/2011 + 30 = 11/11/2011
        {1, "12/10/2011", "11/11/2011"},
    };
    for (const Caso &c : casos) {
        Exec("UPDATE QRHF_BASE_TEMPCALC SET BDTIPOCALCPROPAVISOPREVIO = " + std::to_string(c.tipo) +
             " WHERE BDCODEMP = 1");
        TParserZUBRA p(nullptr);
        p.SetReferencia(202603);
        EXPECT_EQ(Avalia(p, std::string("GetDataProjecaoRescisao('1', '7001', '', '") + c.notificacao + "', '11')"),
                  c.esperado)
            << c.notificacao << " " << c.tipo;
    }
    // 35 completed years (admission 01/02/1985): 30 + 60 = 90 days at most; 15/03/2020 + 90 = 13/06/2020
    Exec("UPDATE QRH_EMP_TCOLCON SET BDDATAADMCOL = '1985-02-01' WHERE BDCODEMP = 1 AND BDCODCOL = 1");
    TParserZUBRA p(nullptr);
    p.SetReferencia(202603);
    EXPECT_EQ(Avalia(p, "GetDataProjecaoRescisao('1', '7001', '1', '15/03/2020', '11')"), "13/06/2020");
    // The indemnified days: the 90 of the projection less the 10 days worked of the notice (01/03 to 10/03)
    EXPECT_EQ(Avalia(p, "GetDiasAvisoIndenizado('1', '1', '15/03/2020', '01/03/2020', '10/03/2020', '11')"), "80");
}

TEST_F(ParserZubraDemo, TheIndemnifiedDaysAreTheNoticeLessTheDaysWorkedOfIt) {
    Exec("UPDATE QRH_BASE_TPREPRESC SET BDINIPRES = 1 WHERE BDCODPRES = 11");
    TParserZUBRA p(nullptr);
    // Ana Paula, admitted on 02/04/2012, notified on 02/03/2026: 13 completed years, 30 + 13 x 3 = 69 days;
    // worked 02/03 to 11/03, 10 days: 69 - 10 = 59 indemnified
    EXPECT_EQ(Avalia(p, "GetQdeDiasIndenizados('1', '1', '02/03/2026', '02/03/2026', '11/03/2026', '11')"), "59");
}

TEST_F(ParserZubraDemo, AUnionRuleRaisesTheNoticeAndOneThatCannotBeEvaluatedIsSkipped) {
    const MesDoHost mes(2026, 3);
    Exec("UPDATE QRH_BASE_TPREPRESC SET BDINIPRES = 1 WHERE BDCODPRES = 11");
    Exec(
        "UPDATE QRH_EMP_TCOLCON SET BDDATAADMCOL = '2015-02-01', BDIDZUBRA = 7001 WHERE BDCODEMP = 1 AND BDCODCOL = 1");
    Exec("UPDATE QRHF_BASE_TEMPCALC SET BDTIPOCALCPROPAVISOPREVIO = 1 WHERE BDCODEMP = 1");
    // employee 1 of the demo belongs to union 2
    Exec("INSERT INTO QRH_BASE_TSINDAVPREV VALUES (2, 1, 'nomequenaoexiste > 0', 80)");
    Exec("INSERT INTO QRH_BASE_TSINDAVPREV VALUES (2, 2, '1 = 1', 60)");
    TParserZUBRA p(nullptr);
    p.SetReferencia(202603);
    // the law's 45 days give way to the union's 60: 15/03/2020 + 60 = 14/05/2020
    EXPECT_EQ(Avalia(p, "GetDataProjecaoRescisao('1', '7001', '', '15/03/2020', '11')"), "14/05/2020");
}

TEST_F(ParserZubraBanco, NewKeysFollowTheHighestOfTheEmployeeAndGivenKeysStay) {
    TParserZUBRA p(nullptr);
    p.SetReferencia(202603);
    EXPECT_EQ(Avalia(p, "GetCodASO('1', '5', '7')"), "7");
    EXPECT_EQ(Avalia(p, "GetCodASO('1', '5', '')"), "1");
    for (int k = 1; k <= 4; ++k)
        Exec("INSERT INTO QRH_EMP_TCOL_ASO (BDCODEMP, BDCODCOL, BDCODASO) VALUES (1, 6, " + std::to_string(k) + ")");
    EXPECT_EQ(Avalia(p, "GetCodASO('1', '6', '0')"), "5");
    EXPECT_EQ(Avalia(p, "NovoCodLancCAT('1', '6', '0')"), "1");
    Exec("INSERT INTO QRH_EMP_TCAT (BDCODEMP, BDCODCOL, BDCHAVE, BDIDCATZUBRA) VALUES (1, 6, 3, 880)");
    EXPECT_EQ(Avalia(p, "NovoCodLancCAT('1', '6', '')"), "4");
    EXPECT_EQ(Avalia(p, "NovoCodLancCAT('1', '6', '9')"), "1");
    EXPECT_EQ(Avalia(p, "GetCodColChaveCAT('1', '880')"), "6");
    Exec("INSERT INTO QRH_BASE_TIPOPROCESSO (BDTIPOPROCESSO, BDDESCTIPOPROCESSO) VALUES (1, 'Judicial')");
    EXPECT_EQ(Avalia(p, "ValidaCodTipoProcesso('1')"), "0");
    EXPECT_EQ(Avalia(p, "ValidaCodTipoProcesso('2')"), "2");
    EXPECT_EQ(Avalia(p, "GetDescTipoProcesso('1')"), "Judicial");
}

TEST_F(ParserZubraBanco, AClockMarkTakesTheColumnAfterTheEarlierMarksOfItsCard) {
    Exec("INSERT INTO QRHP_EMP_PONTO (BDCODEMP, BDCODCOL, BDCODPONTO, BDDATA) VALUES (1, 5, 40, '2024-03-05')");
    Exec("INSERT INTO QRHP_EMP_PONTO_HORA VALUES (40, 1, '07:00')");
    Exec("INSERT INTO QRHP_EMP_PONTO_HORA VALUES (40, 2, '11:00')");
    Exec("INSERT INTO QRHP_EMP_PONTO_HORA VALUES (40, 3, '12:00')");
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Avalia(p, "GetColCartaoPonto('1', '5', '05/03/2024', '11:30')"), "2");
    EXPECT_EQ(Avalia(p, "GetColCartaoPonto('1', '5', '05/03/2024', '07:00')"), "0");
    EXPECT_EQ(Avalia(p, "GetColCartaoPonto('1', '5', '06/03/2024', '11:30')"), "0"); // a day without a card
}

TEST_F(ParserZubraBanco, APreliminaryAdmissionKeepsItsNumberOrGetsANewOne) {
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (2, 'Contribuinte', 2)");
    Exec("SET GENERATOR GEN_TCOLCON_MATRICULA TO 56");
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Avalia(p, "GetMatriculaAdmPre(1, 0, 101, '123.456.789-09', 'M-77', '1', '5')"), "M-77");
    // registration type 1, group 0: class 2, a contributor: "CON", the CPF's digits and the generator's 57
    EXPECT_EQ(Avalia(p, "GetMatriculaAdmPre(1, 0, 101, '123.456.789-09', '', '1', '5')"), "CON123456789090000000057");
    Exec("INSERT INTO QRH_EMP_TCOL_ADMPREL (BDCODEMP, BDCODCOL, BDIDZUBRA, BDMATRICULA) VALUES (1, 3, 5, 'AP-3')");
    EXPECT_EQ(Avalia(p, "GetMatriculaAdmPre(1, 0, 101, '123.456.789-09', '', '1', '5')"), "AP-3");
}

// The web HR sends a class group; the class is the first of this system's group it stands for, whatever
// the class's own code.
TEST_F(ParserZubraBanco, AWebHRClassGroupGivesTheFirstClassOfItsGroupHere) {
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (41, 'Diretor sem vínculo', 2)");
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (47, 'Autônomo', 9)");
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (43, 'Contribuinte individual', 9)");
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (9, 'Classe 9 de outro grupo', 4)");
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (55, 'Empregado mensalista', 1)");
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (52, 'Empregado horista', 1)");
    TParserZUBRA p(nullptr);
    const struct {
        const char *formula, *classe;
    } casos[] = {
        {"GetCodClasseContribuinte('0')", "41"}, // web group 0: group 2
        {"GetCodClasseContribuinte('3')", "43"}, // group 9: its first class, not class 9
        {"GetCodClasseContribuinte('2')", "0"},  // group 12 has no class
        {"GetCodClasseContribuinte('7')", "1"},  // no group of the web HR's
        {"GetCodClasseGeral('1', '3')", "43"},   // a contributor as above
        {"GetCodClasseGeral('0', '0')", "52"},   // an employee: list 3 takes 0 to group 1
        {"GetCodClasseGeral('0', '3')", "9"},    // list 3 takes 3 to group 4
        {"GetCodClasseGeral('0', '1')", "0"},    // group 7 has no class
        {"GetCodClasse('9')", "43"},
        {"GetCodClasse('x')", "1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Avalia(p, c.formula), c.classe) << c.formula;
}

TEST_F(ParserZubraBanco, AnAdmissionTypeOfTheWebHRFindsItsMovementType) {
    Exec("INSERT INTO QRH_BASE_TTIPOMOV (BDCODTIPOMOV, BDDESCTIPOMOV, BDCODMCAG, BDCODTIPOMOVZUBRA) VALUES (3, "
         "'Reemprego', 20, 2)");
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Avalia(p, "GetConvTipoAdmissao('2')"), "3");
    EXPECT_EQ(Avalia(p, "GetConvTipoAdmissao('9')"), "0");
}

TEST_F(ParserZubraBanco, AScheduleWithAShiftFrom22hIsNightWork) {
    Exec("INSERT INTO QRHF_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPQUA) VALUES (1, 202401, 4)");
    Exec("INSERT INTO QRH_BASE_TQH (BDCODPQUA, BDCODQH, BDDESCQH) VALUES (4, 1, 'Diurno')");
    Exec("INSERT INTO QRH_BASE_TQH (BDCODPQUA, BDCODQH, BDDESCQH) VALUES (4, 2, 'Noturno')");
    Exec("INSERT INTO QRH_BASE_TQH_HORAS (BDCODQHH, BDQHHSENT, BDQHHSSAI) VALUES (1, '08:00:00', '17:00:00')");
    Exec("INSERT INTO QRH_BASE_TQH_HORAS (BDCODQHH, BDQHHSENT, BDQHHSSAI) VALUES (2, '22:00:00', '05:00:00')");
    Exec("INSERT INTO QRH_BASE_TQH_DIAS (BDCODPQUA, BDCODQH, BDDIA, BDCODQHH) VALUES (4, 1, 2, 1)");
    Exec("INSERT INTO QRH_BASE_TQH_DIAS (BDCODPQUA, BDCODQH, BDDIA, BDCODQHH) VALUES (4, 2, 2, 2)");
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Avalia(p, "GetIndicativoNoturnoNovo('1', '2', '')"), "1");
    EXPECT_EQ(Avalia(p, "GetIndicativoNoturnoNovo('1', '1', '')"), "2");
    EXPECT_EQ(Avalia(p, "GetIndicativoNoturnoNovo('1', '0', '')"), "2");
    EXPECT_EQ(Avalia(p, "GetDescQuadroHorario('1', '2')"), "Noturno");
}

TEST(ParserZubraConversoes, YesNoHoursAndNationalities) {
    TParserZUBRA p(nullptr);
    for (const char *v : {"1", "0", "", "x"})
        EXPECT_NE(Avalia(p, std::string("GetDescValorBooleano('") + v + "')"),
                  Avalia(p, std::string("GetDescValorBooleanoCAT('") + v + "')"))
            << v;
    EXPECT_EQ(Avalia(p, "GetHoraVazia('')"), "00:00:00");
    EXPECT_EQ(Avalia(p, "GetHoraVazia('00:00')"), "00:00:00");
    EXPECT_EQ(Avalia(p, "GetHoraVazia('07:30')"), "07:30");
    EXPECT_EQ(Avalia(p, "GetConvNacionalidade('0')"), "30");
    EXPECT_EQ(Avalia(p, "GetConvNacionalidade('1')"), "30");
    EXPECT_EQ(Avalia(p, "GetConvNacionalidade('20')"), "22");
    EXPECT_EQ(Avalia(p, "GetConvNacionalidade('x')"), "22");
    EXPECT_EQ(Avalia(p, "GetPercRAT('')"), "0");
    EXPECT_EQ(Avalia(p, "GetPercRAT(6)"), "12");
    EXPECT_EQ(Avalia(p, "GetPercentualComissao('0')"), "");
    EXPECT_EQ(Avalia(p, "GetPercentualComissao('2.5')"), "2,50% comissão");
    EXPECT_EQ(Avalia(p, "GetPercentualComissao('1,125')"), "1,13% comissão"); // half a hundredth rounds up
    EXPECT_EQ(Avalia(p, "GetPercentualComissao('abc')"), "");
    // The salary sent with the admission, read exactly (a double has no room for all 17 digits).
    const auto salario = [&](const std::string &texto) {
        return p
            .Execute("GetAtuSalBase('', '', '" + texto + "')", 1, std::to_string(p.RefEmUso()), "", "", 0, "", nullptr)
            .AsCurrency();
    };
    EXPECT_EQ(salario("3141,59"), *Currency::Parse("3141.59"));
    EXPECT_EQ(salario("1234567890123,4567"), *Currency::Parse("1234567890123.4567"));
    EXPECT_EQ(salario(""), Currency());
    EXPECT_EQ(Avalia(p, "GetDescTipoCat('2')"), "Reabertura");
    EXPECT_EQ(Avalia(p, "GetDescTipoCat('x')"), "Inicial"); // not a number counts as 1
    EXPECT_EQ(Avalia(p, "GetDescGrauInstrucao('7')"), "Ensino médio completo");
    EXPECT_EQ(Avalia(p, "GetDescGrauInstrucao('x')"), "");
    EXPECT_EQ(Avalia(p, "GetDescNivelEstagio(ConverteCamposComboBox(10, '4'))"), "Superior");
}

TEST_F(ParserZubraDemo, EmployeesAreFoundByCodeOrByTheirWebHRKeys) {
    Exec("UPDATE QRH_EMP_TCOLCON SET BDIDZUBRA = 7001 WHERE BDCODEMP = 1 AND BDCODCOL = 1");
    Exec("UPDATE QRH_EMP_TCOLCON SET BDADMPRELIDZUBRA = 8002 WHERE BDCODEMP = 1 AND BDCODCOL = 2");
    TParserZUBRA p(nullptr);
    p.SetReferencia(202603);
    EXPECT_EQ(Avalia(p, "GetCodColEquivZubra('1', '9999', '15')"), "15"); // a code given is kept
    EXPECT_EQ(Avalia(p, "GetCodColEquivZubra('1', '7001', '')"), "1");
    EXPECT_EQ(Avalia(p, "GetCodColEquivZubra('1', '8002', '0')"), "2"); // by the preliminary admission's key
    EXPECT_EQ(Avalia(p, "GetCodColEquivZubra('1', '5555', '')"), "0");
    EXPECT_EQ(Avalia(p, "GetNomCol('1', '', '7001')"), "Ana Paula Ferreira");
    EXPECT_EQ(Avalia(p, "GetCodColaborador('1', '7001')"), "1");
}

TEST_F(ParserZubraDemo, SpreadsheetDatesMoveToTheAdmissionAndInsideTheConvocation) {
    Exec("UPDATE QRH_EMP_TCOLCON SET BDDATAADMCOL = '2024-03-12' WHERE BDCODEMP = 1 AND BDCODCOL = 1");
    Exec("INSERT INTO QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
         "BDIDZUBRA) VALUES (1, 1, 901, '2024-03-10', '2024-03-20', 4400)");
    TParserZUBRA p(nullptr);
    struct Caso {
        const char *formula, *esperado;
    } casos[] = {
        // admitted on 12/03/2024: a line of March takes the admission, one of February stays
        {"GetDataVaziaPlanilhaLanc('1', '1', '01/03/2024', '')", "12/03/2024"},
        {"GetDataVaziaPlanilhaLanc('1', '1', '28/02/2024', '')", "28/02/2024"},
        {"GetDataVaziaPlanilhaLanc('1', '1', '0000-00-00', '')", "0"},
        // a convocation from 10/03 to 20/03 keeps the line's date inside it
        {"GetDataVaziaPlanilhaLancInter('1', '1', '4400', '05/03/2024')", "10/03/2024"},
        {"GetDataVaziaPlanilhaLancInter('1', '1', '4400', '25/03/2024')", "20/03/2024"},
        {"GetDataVaziaPlanilhaLancInter('1', '1', '4400', '15/03/2024')", "15/03/2024"},
        {"GetCodContratoIntermitentevZubra('4400')", "901"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Avalia(p, c.formula), c.esperado) << c.formula;
}

TEST_F(ParserZubraDemo, ABirthplaceOrARaiseMotiveUnknownHereIsRegisteredOnce) {
    TParserZUBRA p(nullptr);
    const std::string cidade = Avalia(p, "GetCidadeNasc('Itajaí', '', '105')"); // Brazil's federal code
    EXPECT_NE(cidade, "0");
    EXPECT_EQ(Avalia(p, "GetCidadeNasc('ITAJAÍ', '', '105')"), cidade); // found again, in any case
    EXPECT_EQ(Avalia(p, "GetCidadeNasc('Lugar Nenhum', '', '')"), "0"); // no country: not registered
    EXPECT_EQ(test::LinhasDe("select count(*) from TCIDADE where upper(BDNOMCID) = upper('itajaí')"),
              (std::vector<std::string>{"1"}));
    const std::string longo(60, 'x');
    const std::string motivo = Avalia(p, "GetCodMotivoAumento('" + longo + "')");
    EXPECT_NE(motivo, "0");
    // only the first 50 characters are kept and compared
    EXPECT_EQ(Avalia(p, "GetCodMotivoAumento('" + longo.substr(0, 50) + "yyy')"), motivo);
    EXPECT_EQ(test::LinhasDe("select char_length(BDDESCMAS) from QRH_BASE_TMOTAUMSAL"),
              (std::vector<std::string>{"50"}));
}

TEST_F(ParserZubraDemo, TheAlternateDatesOfARowBecomeOneText) {
    Exec("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDJSON, BDJSONVALUE) VALUES "
         "(1, 5150, 1, 110, 'TRUE', '{\"datasAlternadas\": [\"01\\/02\\/2024\", \"05\\/02\\/2024\"]}')");
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Avalia(p, "GetConverteDatasAlternadas('5150', '1')"), "01/02/2024;05/02/2024");
}

} // namespace
} // namespace folha
