// The web-HR legal and tax records, work-accident communications (CAT) with their details, and the
// health and safety records on a real database: each class's layout, a confirmed import read back from
// the tables, the numbering rules of their keys, and the records refused for an unknown company, person
// or CAT (listed as failed rows, nothing of them written).
#include "import/webhr/uClasse_Imp_CAT.h"
#include "import/webhr/uClasse_Imp_Juridico.h"
#include "import/webhr/uClasse_Imp_SaudeSeguranca.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace folha {
namespace {

using test::Exec;
using test::LinhasDe;
using V = std::vector<std::string>;

std::string Linha(const V &campos) {
    std::string s;
    for (size_t i = 0; i < campos.size(); ++i)
        s += (i ? ";" : "") + campos[i];
    return s;
}

class RegistrosZubra : public test::DemoDatabaseTest {
protected:
    RegistrosZubra() : guarda(dialogos) {
        Exec("DELETE FROM QRH_ZUBRA_TREGISTRO");
        // the web HR knows employee 1 of company 1 as 7001, employee 2 as 7002
        Exec("UPDATE QRH_EMP_TCOLCON SET BDIDZUBRA = 7000 + BDCODCOL WHERE BDCODEMP = 1 AND BDCODCOL IN (1, 2)");
        mgr.FSemBaixar = true;
    }
    void Registro(int tipo, const V &campos) {
        ++reg;
        ConexaoAtual()->Execute(
            "INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
            "BDCHAVEARQIND, BDLINHA) VALUES (1, 60, ?, ?, ?, ?)",
            {Variant(reg), Variant(tipo), Variant("R" + std::to_string(reg)), Variant(Linha(campos))});
    }
    //! Runs the import and writes it; answers the error lines.
    V Importa() {
        TImportacaoZUBRAMgr m;
        m.FSemBaixar = true;
        m.Execute();
        V erros;
        for (const TErroRegistroZubra &e : m.FErros)
            erros.push_back(e.Mensagem);
        const std::string gravacao = m.GravaImportacao();
        EXPECT_EQ(gravacao, "");
        return erros;
    }
    TRecordingDialogs dialogos;
    DialogsGuard guarda;
    TImportacaoZUBRAMgr mgr;
    int reg = 0;
};

// A CAT line: company 1, the person by its web-HR id, the CAT's own id and key, a typical accident.
V LinhaCAT(const std::string &idCol, const std::string &idCat, const std::string &chave) {
    V l(33);
    l[0] = "111";
    l[1] = "1", l[2] = idCol, l[4] = idCat, l[5] = chave;
    l[6] = "1";                       // "1": no leave (stored FALSE)
    l[9] = "2";                       // kind 2 (reopening) stored as 1
    l[10] = "2", l[11] = "1";         // police record TRUE, death FALSE
    l[13] = "10/03/2026", l[14] = ""; // no time: 00:00:00
    l[15] = "04:30", l[16] = "1";
    l[17] = "3";                       // the web HR's place 3 is this system's 2
    l[28] = "1", l[32] = "01/01/1999"; // the issue date is the accident's, not position 32
    return l;
}

TEST_F(RegistrosZubra, EachClassDeclaresItsLineItsTableAndItsKeys) {
    TInconsistencias_JOV lista;
    struct Caso {
        std::function<TClasse_Imp_RegistroSimples *()> cria;
        size_t posicoes;
        const char *tabela, *chaves, *caption;
        int pos;
        const char *campo, *formula;
    } casos[] = {
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_AlvaraJudicial>(nullptr, nullptr, &lista); }, 14,
         "QRH_EMP_TCOL_ALVARA", "", "Lançamentos de alvará judicial", 10, "BDDEPMONTANTE",
         "GetDescValorBooleano(QuotedStr(<BDDEPMONTANTE>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_ProcessoJudicialAdm>(nullptr, nullptr, &lista); }, 13,
         "QRH_BASE_TPROCESSOS", "", "Lançamentos de processos judiciais", 10, "BDEXTSENTENCA",
         "GetConvExtSentenca(QuotedStr(<BDEXTSENTENCA>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_IsencaoRecEmpresa>(nullptr, nullptr, &lista); }, 7,
         "QRH_EMP_TISENCOES_ESOCIAL", "BDCODEMP,BDCODISENCAO", "Lançamentos de isenções", 2, "BDCODISENCAO", ""},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_RenovacaoIsencaoRecEmpresa>(nullptr, nullptr, &lista); }, 7,
         "QRH_EMP_TRENISENCOES_ESOCIAL", "BDCODEMP,BDCODISENCAO,BDCODRENISENCAO", "Lançamentos de renovação isenções",
         3, "BDNUMPROTOCOLO", ""},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_CAT>(nullptr, nullptr, &lista); }, 33, "QRH_EMP_TCAT",
         "BDCODEMP,BDCODCOL,BDCHAVE", "Lançamentos de CAT", 5, "BDCHAVE",
         "GetCodCAT (QuotedStr(<BDCODEMP>),QuotedStr(<BDCODCOL>),QuotedStr(<BDCHAVE>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_CAT_Atestado>(nullptr, nullptr, &lista); }, 15,
         "QRH_EMP_TCAT_ATESTADO", "BDCODEMP,BDCODCOL,BDCHAVE,BDORDEM", "Lançamentos de CAT - Atestados", 7, "BDCODMED",
         "GetCodMedEquivZubra(QuotedStr(<BDIDMEDZUBRA>), QuotedStr(<BDCODMED>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_CAT_Testemunha>(nullptr, nullptr, &lista); }, 15,
         "QRH_EMP_TCAT_TESTEMUNHA", "BDCODEMP, BDCODCOL, BDCHAVE, BDORDEM", "Lançamentos de CAT - Testemunhas", 6,
         "BDNOMETES", "GetNomCol(QuotedStr(<BDCODEMP>),QuotedStr(<BDCODCOLTESTEMUNHA>),QuotedStr(<BDNOMETES>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_CAT_AgenteCausador>(nullptr, nullptr, &lista); }, 4,
         "QRH_EMP_TCAT_AGCAUSADOR", "BDCODEMP,BDCODCOL,BDCHAVE,BDORDEM", "Lançamentos de CAT - Agentes causadores", 3,
         "BDCODAGCAUSA", ""},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_CAT_ParteAtingida>(nullptr, nullptr, &lista); }, 4,
         "QRH_EMP_TCAT_PATINGIDAS", "BDCODEMP,BDCODCOL,BDCHAVE,BDORDEM",
         "Lançamentos de CAT - Partes do corpo atingidas", 3, "BDCODPCORPO", ""},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_AtestadoSaude>(nullptr, nullptr, &lista); }, 14,
         "QRH_EMP_TCOL_ASO", "BDCODEMP,BDCODCOL,BDCODASO", "Lançamentos de atestados de saúde", 6, "BDCODASO",
         "GetCodAso (QuotedStr(<BDCODEMP>),QuotedStr(<BDCODCOL>),QuotedStr(<BDCODASO>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_Medico>(nullptr, nullptr, &lista); }, 10, "QRH_BASE_TMEDICOS",
         "BDCODMED", "Cadastros de médicos", 9, "BDCODUF", "GetCodUFPelaSigla(QuotedStr(<BDCODUF>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_ExameToxicologico>(nullptr, nullptr, &lista); }, 17,
         "QRH_EMP_TCOL_EXAME_TOX", "BDCODEMP,BDCODCOL,BDCODIGO", "Lançamentos de exames toxicológicos", 4, "BDCODIGO",
         "GetCodEToxic(QuotedStr(<BDCODEMP>),QuotedStr(<BDCODCOL>),QuotedStr(<BDCODIGO>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_MandatoCIPA>(nullptr, nullptr, &lista); }, 6,
         "QRH_EMP_TMANDCIPA", "BDCODEMP,BDCODCOL,BDCODCIPA", "Mandato CIPA", 4, "BDINICIPA",
         "GetDataVazia(QuotedStr(<BDINICIPA>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_Treinamento>(nullptr, nullptr, &lista); }, 13,
         "QRH_EMP_TTREINAMENTO", "BDCODEMP,BDCODCOL,BDCODTREINAMENTO", "Processo de treinamentos", 5,
         "BDCODTREINAMENTO",
         "GetCodTreinamento (QuotedStr(<BDCODEMP>),QuotedStr(<BDCODCOL>),QuotedStr(<BDCODTREINAMENTO>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_EPI>(nullptr, nullptr, &lista); }, 6, "QSST_BASE_EPI",
         "BDCODEPI", "Cadastro de EPIs", 2, "BDCODEPI", "GetCodEPI (QuotedStr(<BDCODEPI>)) "},
        {[&] { return TImportacaoZUBRA::Cria<TClasse_Imp_PPP>(nullptr, nullptr, &lista); }, 13, "QSST_EMP_CONDAMB",
         "BDCODEMP,BDCODCOL,BDCHAVE", "Lançamento de PPP", 5, "BDCHAVE",
         "GetCodPPP (QuotedStr(<BDCODEMP>),QuotedStr(<BDCODCOL>),QuotedStr(<BDCHAVE>)) "},
    };
    for (const Caso &c : casos) {
        // made whole: its structure query ran on the table
        std::unique_ptr<TClasse_Imp_RegistroSimples> k(c.cria());
        SCOPED_TRACE(k->ClassName());
        EXPECT_EQ(k->FArrayLayout.size(), c.posicoes);
        EXPECT_EQ(k->FDaoPrincipal->TableName(), c.tabela);
        EXPECT_EQ(k->GetDescricaoTreeView(), c.caption);
        std::string chaves;
        for (const std::string &x : static_cast<TDAOImportacaoZubra *>(k->FDaoPrincipal)->ChaveIntegracao())
            chaves += (chaves.empty() ? "" : ",") + x;
        std::string esperadas = c.chaves;
        esperadas.erase(std::remove(esperadas.begin(), esperadas.end(), ' '), esperadas.end());
        EXPECT_EQ(chaves, esperadas);
        EXPECT_EQ(k->FArrayLayout[static_cast<size_t>(c.pos)].FCampo, c.campo);
        EXPECT_EQ(k->FArrayLayout[static_cast<size_t>(c.pos)].FFormula, c.formula);
        // the common tail follows the line, in its order
        std::vector<std::string> aux;
        for (const TCampoLayoutZUBRA &a : k->FArrayCamposAux)
            aux.push_back(a.FCampo);
        const auto t = std::find(aux.begin(), aux.end(), "BDTIPOIMPORTACAO");
        ASSERT_NE(t, aux.end());
        EXPECT_EQ(V(t, t + 5), (V{"BDTIPOIMPORTACAO", "BDLINHA", "BDCODARQEXP", "BDCODARQ", "BDCODREG"}));
    }
}

TEST_F(RegistrosZubra, ACATIsStoredWithItsKeyAndConvertedValuesAndItsDetailsFindIt) {
    Exec("INSERT INTO QRH_EMP_TCAT (BDCODEMP, BDCODCOL, BDCHAVE, BDIDCATZUBRA) VALUES (1, 1, 1, 900)");
    Exec("INSERT INTO QRH_EMP_TCAT (BDCODEMP, BDCODCOL, BDCHAVE, BDIDCATZUBRA) VALUES (1, 1, 2, 901)");
    V comCodigo = LinhaCAT("7001", "950", "");
    comCodigo[3] = "1";
    Registro(111, comCodigo);                   // person 1 has CATs 1 and 2: key 3
    Registro(111, LinhaCAT("7002", "951", "")); // person 2 has none: key 1
    V semPessoa = LinhaCAT("", "952", "");      // no person in the line: refused
    Registro(111, semPessoa);
    // Named by the web HR's id alone: another CAT of person 1 after the 3 this run gave (not key 1, which
    // would replace the stored CAT 900), and CAT 900 sent again keeps its key 1.
    Registro(111, LinhaCAT("7001", "953", ""));
    Registro(111, LinhaCAT("7001", "900", ""));
    const V erros = Importa();
    ASSERT_EQ(erros.size(), 1u) << erros[0] << " / " << erros[1];
    EXPECT_NE(erros[0].find("Colaborador não encontrado na empresa 1"), std::string::npos) << erros[0];
    EXPECT_EQ(
        LinhasDe("select BDCODCOL, BDCHAVE, BDIDCATZUBRA, BDAFASTAMENTO, BDTIPOCAT, BDREGPOLICIAL, BDHOUVEOBITO, "
                 "BDDATAACIDENTE, BDHORAACIDENTE, BDHRSTRABANTESACID, BDTIPOAFAST, BDLOCALACIDENTE, BDINICIATIVA, "
                 "BDDATAEMISSAO from QRH_EMP_TCAT where BDIDCATZUBRA >= 950 order by BDIDCATZUBRA"),
        (V{"1|3|950|FALSE|1|TRUE|FALSE|10/03/2026|00:00:00|04:30|0|2|0|10/03/2026",
           "2|1|951|FALSE|1|TRUE|FALSE|10/03/2026|00:00:00|04:30|0|2|0|10/03/2026",
           "1|4|953|FALSE|1|TRUE|FALSE|10/03/2026|00:00:00|04:30|0|2|0|10/03/2026"}));
    EXPECT_EQ(
        LinhasDe("select BDCHAVE, BDIDCATZUBRA, BDTIPOCAT from QRH_EMP_TCAT where BDCODCOL = 1 and BDIDCATZUBRA < "
                 "950 order by 1"),
        (V{"1|900|1", "2|901|"}));

    // The details of CAT 950 (and of a CAT the web HR has not sent) in a later run.
    Exec("DELETE FROM QRH_ZUBRA_TREGISTRO WHERE BDSTATUS <> 2"); // the refused CAT is not sent again
    V atestado(15), testemunha(15), agente{"114", "1", "950", "12"}, parte{"115", "1", "950", "7"};
    atestado[0] = "112", atestado[1] = "1", atestado[2] = "950", atestado[3] = "31", atestado[4] = "10/03/2026";
    atestado[11] = "1", atestado[12] = "Corte no antebraço";
    testemunha[0] = "113", testemunha[1] = "1", testemunha[2] = "950", testemunha[3] = "41";
    testemunha[4] = "7002", testemunha[5] = "2"; // an employee witness: his name from the register
    testemunha[11] = "120";
    V outra = testemunha;
    outra[3] = "42", outra[4] = "", outra[5] = "", outra[6] = "Maria Vizinha"; // a witness from outside
    V orfao = agente;
    orfao[2] = "999";
    Registro(112, atestado);
    Registro(113, testemunha);
    Registro(113, outra);
    Registro(114, agente);
    Registro(115, parte);
    Registro(114, orfao);
    const V erros2 = Importa();
    ASSERT_EQ(erros2.size(), 1u) << erros2[0] << " / " << erros2[1];
    EXPECT_NE(erros2[0].find("CAT 999 do RH web não cadastrada na empresa 1"), std::string::npos) << erros2[0];
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCHAVE, BDORDEM, BDIDATZUBRA, BDDTATEND, BDINDINTERN, BDDESCLESAO from "
                       "QRH_EMP_TCAT_ATESTADO where BDIDCATZUBRA = 950"),
              (V{"1|3|1|31|10/03/2026|TRUE|Corte no antebraço"}));
    const std::string nome2 = LinhasDe("select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 2")[0];
    // two new witnesses: orders 1 and 2 of the CAT
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCHAVE, BDORDEM, BDCODCOLTESTEMUNHA, BDNOMETES, BDNUMTES from "
                       "QRH_EMP_TCAT_TESTEMUNHA where BDIDCATZUBRA = 950 order by BDORDEM"),
              (V{"1|3|1|2|" + nome2 + "|120", "1|3|2|0|Maria Vizinha|120"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCHAVE, BDORDEM, BDCODAGCAUSA from QRH_EMP_TCAT_AGCAUSADOR"),
              (V{"1|3|0|12"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCHAVE, BDORDEM, BDCODPCORPO from QRH_EMP_TCAT_PATINGIDAS"), (V{"1|3|0|7"}));

    // Sent again, the certificate and the witness keep their orders.
    Exec("DELETE FROM QRH_ZUBRA_TREGISTRO WHERE BDSTATUS <> 2");
    Registro(112, atestado);
    Registro(113, testemunha);
    ASSERT_EQ(Importa(), V{});
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TCAT_ATESTADO where BDIDCATZUBRA = 950"), V{"1"});
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TCAT_TESTEMUNHA where BDIDCATZUBRA = 950"), V{"2"});
}

TEST_F(RegistrosZubra, LegalAndHealthRecordsAreStoredAndNumberedAsTheirRulesSay) {
    Exec("INSERT INTO QRH_EMP_TCOL_ASO (BDCODEMP, BDCODCOL, BDCODASO) VALUES (1, 1, 4)");
    Exec("INSERT INTO QSST_BASE_EPI (BDCODEPI, BDDESCEPI) VALUES (8, 'Luva')");
    Exec("INSERT INTO QRH_EMP_TISENCOES_ESOCIAL (BDCODEMP, BDCODISENCAO, BDNUMCERTIFICADO) VALUES (1, 5, 'ANTIGO')");
    Registro(105,
             {"105", "1", "7001", "", "", "1", "0001234-56.2025", "Alvará de FGTS", "", "05/02/2026", "1", "", "", ""});
    Registro(105, {"105", "1", "7001", "", "", "1", "0001234-56.2025", "Segundo alvará", "", "", "2", "", "", ""});
    Registro(103, {"103", "0", "88/2025", "1", "0", "Processo administrativo", "", "", "", "", "2", "", "1"});
    Registro(101, {"101", "1", "5", "", "CEBAS-2026", "01/01/2026", "31/12/2028"});
    Registro(102, {"102", "1", "5", "PROT-1", "02/01/2026", "03/01/2026", "12"});
    Registro(104, {"104", "1", "77", "", "1", "10/02/2026", "", "", "", "", "", "5", "1", ""});
    Registro(6, {"6", "3100", "", "Dra. Helena Prado", "123.456.789-09", "1", "11", "99999-0000", "45678", ""});
    Registro(118, {"118", "1", "", "2", "", "12/02/2026", "12.345.678/0001-90", "PERIODICO", "AB123", "CRM123", "0",
                   "1", "", "", "", "", "1"});
    Registro(18, {"18", "1", "", "1", "01/03/2026", "28/02/2027"});
    Registro(122, {"122", "1", "", "2", "55", "", "01/02/2026", "01/02/2026", "03/02/2026", "12", "01/02/2027",
                   "NR-35 Trabalho em altura", "3501"});
    Registro(123, {"123", "900", "", "Capacete", "CA 12345", "Capacete de segurança classe B"});
    Registro(124, {"124", "1", "", "1", "66", "", "01/01/2026", "", "1", "", "Produção", "Operador", ""});
    ASSERT_EQ(Importa(), V{});

    // two permits of one process: both rows, numbered by the table
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDNUMPROCESSO, BDDESCPROCESSO, BDDATADEC, BDDEPMONTANTE from "
                       "QRH_EMP_TCOL_ALVARA order by BDCODALVARA"),
              (V{"1|0001234-56.2025|Alvará de FGTS|05/02/2026|TRUE", "1|0001234-56.2025|Segundo alvará||FALSE"}));
    // a process stores no company; its extension code 2 is stored as 1
    EXPECT_EQ(LinhasDe("select coalesce(BDCODEMP, -1), BDCODPROCESSO, BDNUMPROCESSO, BDEXTSENTENCA, BDDEPMONTANTE from "
                       "QRH_BASE_TPROCESSOS"),
              (V{"-1|1|88/2025|1|TRUE"}));
    EXPECT_EQ(LinhasDe("select BDCODISENCAO, BDNUMCERTIFICADO, BDDTVENCIMENTO from QRH_EMP_TISENCOES_ESOCIAL"),
              (V{"5|CEBAS-2026|31/12/2028"}));
    EXPECT_EQ(LinhasDe("select BDCODISENCAO, BDCODRENISENCAO, BDNUMPROTOCOLO from QRH_EMP_TRENISENCOES_ESOCIAL"),
              (V{"5|0|PROT-1"}));
    // the person's fifth certificate; the web HR's kind 5 (admission) is this system's 1
    EXPECT_EQ(LinhasDe("select BDCODASO, BDIDASOZUBRA, BDDTASO, BDTPASO, BDRESULTASO from QRH_EMP_TCOL_ASO where "
                       "BDCODCOL = 1 order by BDCODASO"),
              (V{"4||||", "5|77|10/02/2026|1|1"}));
    // a physician without a code gets the next; the class body 1 is this system's 2
    EXPECT_EQ(LinhasDe("select BDNOMMED, BDCPFMED, BDORGAOCLASSE, BDNUMMED from QRH_BASE_TMEDICOS where BDNOMMED = "
                       "'Dra. Helena Prado'"),
              (V{"Dra. Helena Prado|123.456.789-09|2|45678"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODIGO, BDTIPOEXAME, BDPENDENTEEXAME, BDRECUSAEXAME, BDGERAEVENTO2221, "
                       "BDCODTIPO from QRH_EMP_TCOL_EXAME_TOX"),
              (V{"2|1|4|FALSE|TRUE|TRUE|253"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODCIPA, BDINICIPA, BDFIMCIPA from QRH_EMP_TMANDCIPA where BDCODEMP = 1 and "
                       "BDINICIPA = '2026-03-01'"),
              (V{"1|1|01/03/2026|28/02/2027"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODTREINAMENTO, BDDESCTREINAMENTO, BDMESESVALIDADE from "
                       "QRH_EMP_TTREINAMENTO"),
              (V{"2|1|NR-35 Trabalho em altura|12"}));
    // equipment without a code: the highest stored plus 1
    EXPECT_EQ(LinhasDe("select BDCODEPI, BDIDEPIZUBRA, BDDESCEPI from QSST_BASE_EPI order by 1"),
              (V{"8||Luva", "9|900|Capacete"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCHAVE, BDLOCALTRAB, BDDESCSETOR from QSST_EMP_CONDAMB"),
              (V{"1|1|1|Produção"}));

    // The same CIPA start date replaces that mandate; the renewal replaces renewal 0.
    Registro(18, {"18", "1", "", "1", "01/03/2026", "31/03/2027"});
    Registro(102, {"102", "1", "5", "PROT-2", "02/01/2027", "", ""});
    ASSERT_EQ(Importa(), V{});
    EXPECT_EQ(LinhasDe("select BDCODCIPA, BDFIMCIPA from QRH_EMP_TMANDCIPA where BDCODEMP = 1 and BDCODCOL = 1 and "
                       "BDINICIPA = '2026-03-01'"),
              (V{"1|31/03/2027"}));
    EXPECT_EQ(LinhasDe("select BDCODRENISENCAO, BDNUMPROTOCOLO from QRH_EMP_TRENISENCOES_ESOCIAL"), (V{"0|PROT-2"}));
}

TEST_F(RegistrosZubra, RecordsOfAnUnknownCompanyOrPersonAreFailedRowsAndNothingOfThemIsWritten) {
    const std::string asos = LinhasDe("select count(*) from QRH_EMP_TCOL_ASO")[0];
    Registro(104, {"104", "98", "77", "7001", "", "10/02/2026", "", "", "", "", "", "5", "1", ""}); // no company 98
    Registro(104, {"104", "1", "78", "", "", "10/02/2026", "", "", "", "", "", "5", "1", ""});      // nobody
    Registro(101, {"101", "98", "5", "", "X", "", ""});
    Registro(118, {"118", "1", "", "", "", "12/02/2026", "", "", "", "", "", "", "", "", "", "", ""});
    const V erros = Importa();
    ASSERT_EQ(erros.size(), 4u);
    EXPECT_NE(erros[0].find("Empresa 98 não cadastrada."), std::string::npos) << erros[0];
    EXPECT_NE(erros[1].find("Colaborador não encontrado na empresa 1"), std::string::npos) << erros[1];
    EXPECT_NE(erros[2].find("Empresa 98 não cadastrada."), std::string::npos) << erros[2];
    EXPECT_NE(erros[3].find("Colaborador não encontrado"), std::string::npos) << erros[3];
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TCOL_ASO")[0], asos);
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TISENCOES_ESOCIAL")[0], "0");
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TCOL_EXAME_TOX")[0], "0");
    // failed rows stay pending for the next run
    EXPECT_EQ(LinhasDe("select distinct BDSTATUS from QRH_ZUBRA_TREGISTRO"), V{"0"});
}

TEST_F(RegistrosZubra, CodesLeftToTheTableAndCodesTwoLinesOfOneRunShare) {
    Exec("INSERT INTO QRH_BASE_TMEDICOS (BDCODMED, BDNOMMED, BDIDZUBRA) VALUES (40, 'Dr. Antigo', 4000)");
    Exec("INSERT INTO QSST_BASE_EPI (BDCODEPI, BDDESCEPI) VALUES (3, 'Luva')");
    // a physician whose web-HR id no stored physician has: code 0 in the review, the next code when written
    Registro(6, {"6", "4100", "", "Dr. Novo", "", "", "", "", "", "RJ"});
    Registro(6, {"6", "4200", "40", "Dr. Antigo Renomeado", "", "", "", "", "", ""}); // its own code: replaced
    // two pieces of equipment without codes in one run both take the stored highest plus 1: the second
    // replaces the first, as the key of the equipment says
    Registro(123, {"123", "901", "", "Óculos", "", ""});
    Registro(123, {"123", "902", "", "Protetor auricular", "", ""});
    TImportacaoZUBRAMgr m;
    m.FSemBaixar = true;
    m.Execute();
    ASSERT_TRUE(m.FErros.empty()) << m.FErros[0].Mensagem;
    for (const auto &[nome, classe] : m.FListaClasses)
        if (nome == "TClasse_Imp_Medico") {
            const nlohmann::ordered_json linhas = classe->GetLinhasRevisao();
            ASSERT_EQ(linhas.size(), 2u);
            EXPECT_EQ(linhas[0]["BDCODMED"], 0);
            EXPECT_EQ(linhas[0]["BDCODUF"], std::stoi(LinhasDe("select BDCODUF from TUF where BDSIGLAUF = 'RJ'")[0]));
        }
    ASSERT_EQ(m.GravaImportacao(), "");
    EXPECT_EQ(LinhasDe("select BDCODMED, BDNOMMED from QRH_BASE_TMEDICOS order by 1"),
              (V{"40|Dr. Antigo Renomeado", "41|Dr. Novo"}));
    EXPECT_EQ(LinhasDe("select BDCODEPI, BDIDEPIZUBRA, BDDESCEPI from QSST_BASE_EPI order by 1"),
              (V{"3||Luva", "4|902|Protetor auricular"}));
}

TEST_F(RegistrosZubra, JSONRowsOfAHealthCertificateAndACATBecomeTheirLinesAndAreStored) {
    const auto json = [&](int tipo, const std::string &texto) {
        ++reg;
        ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
                                "BDCHAVEARQIND, BDJSON, BDJSONVALUE) VALUES (1, 61, ?, ?, ?, 'TRUE', ?)",
                                {Variant(reg), Variant(tipo), Variant("J" + std::to_string(reg)), Variant(texto)});
    };
    json(104, R"({"empresaId": 1, "atestadoId": 81, "funcionarioId": 7002, "codigoFuncionario": 2,
                  "atestadoData": "2026-02-11", "tipoExame": 1, "resultado": 2,
                  "exames": [{"codigo": "0295", "data": "2026-02-10"}]})");
    json(111, R"({"empresaId": 1, "funcionarioId": 7002, "codigoFuncionario": 2, "catId": 960, "afastamento": 2,
                  "tipoCat": 1, "acidenteData": "2026-03-05", "acidenteHora": "09:15", "localAcidente": 1,
                  "partesAtingidas": [{"codigo": 753030000}], "agentesCausadores": [{"codigo": 302010200}]})");
    json(104, R"({"atestadoId": 82})"); // no company
    const V erros = Importa();
    ASSERT_EQ(erros.size(), 1u) << erros[0] << " / " << erros[1];
    EXPECT_NE(erros[0].find("Empresa não informada"), std::string::npos) << erros[0];
    // the web HR's periodic exam (1) is this system's 2
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODASO, BDIDASOZUBRA, BDDTASO, BDTPASO, BDRESULTASO from QRH_EMP_TCOL_ASO "
                       "where BDIDASOZUBRA = 81"),
              (V{"2|1|81|11/02/2026|2|2"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCHAVE, BDAFASTAMENTO, BDTIPOCAT, BDDATAACIDENTE, BDHORAACIDENTE, "
                       "BDLOCALACIDENTE from QRH_EMP_TCAT where BDIDCATZUBRA = 960"),
              (V{"2|1|TRUE|0|05/03/2026|09:15|1"}));
}

} // namespace
} // namespace folha
