// The complementary intermittent payroll's storage on the demo company: the real calculation of
// employee 10 (an intermittent worker) in January 2026 is stored as the complementary payroll of his
// convocations paid on 10/02/2026 (as the complementary intermittent calculation will hand it over),
// read back, posted, posted again, queried and deleted.
#include "engine/uCalculo.h"
#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDBMGR.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// The same date appears in the tests as the literal 20260210, the payroll's reference, and as
// 10/02/2026 in the expected rows, so a change here has to be made in those literals too.
const TDateTime kPagamento = TDateTime::EncodeDate(2026, 2, 10);

//! The month's calculation stored per convocation: as the convocations' intermittent payrolls, or as
//! their complementary payrolls through the manager under test.
class TCalculoCompIntTeste : public TCalculo_FolhaNormal {
public:
    explicit TCalculoCompIntTeste(TComponent *owner) : TCalculo_FolhaNormal(owner) {}
    TQRHF_EMP_TFOLHACOMPINTMGR *Mgr = nullptr; //!< null: the intermittent payroll
    // Convocation codes in posting order; Gravados receives one result per code, so Gravados[i]
    // answers for Convocacoes[i].
    std::vector<int> Convocacoes;
    // PagamentoInicial is the date the payroll was stored under before a change of payment date;
    // left empty when there was none.
    TDateTime Pagamento = kPagamento, PagamentoInicial;
    bool Zera = false; //!< nothing to pay
    // Runs once per post, after the result is filled in and before Zera acts, and its changes
    // reach the posts of all the convocations.
    std::function<void(TResultadoFolhaComplementar &)> Ajusta;
    std::vector<bool> Gravados;
    // Copy of the result as it stood after the posts, adjustments included; the read-back tests
    // compare the stored columns with it.
    TResultadoFolhaComplementar Ultimo;

    // Takes one of two paths. Without a manager it posts and commits the intermittent payrolls
    // itself; with one it only posts, and CommitCalculo later writes the batch.
    void PostCalculo() override {
        if (!Mgr) {
            std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr, true));
            m->SetContabiliza(FContabilizacao.get());
            m->FInconsistencias = FInconsistencias;
            m->PrepareGravacao();
            // Assembled once, so each convocation is stored with the same figures.
            const TResultadoFolhaNormal r = MontaResultado();
            for (int c : Convocacoes)
                Gravados.push_back(m->PostFolhaIntermitente(
                    this, r, {c, TDateTime::EncodeDate(2026, 1, 5), TDateTime::EncodeDate(2026, 1, 9), kPagamento}));
            m->CommitFolha();
            // Set whatever the posts returned; the outcome per convocation is in Gravados.
            FColaboradorGravado = true;
            return;
        }
        // The fixture shares one manager among several calculations, so it must be pointed at this
        // one's inconsistency list and accounting object before posting, or it would keep those of
        // the previous run.
        Mgr->FInconsistencias = FInconsistencias;
        Mgr->SetContabiliza(FContabilizacao.get());
        TResultadoFolhaComplementar r;
        r.Calculo = MontaResultado();
        r.RefFolhaNormal = FReferencia;
        r.DataPagFolhaComp = Pagamento;
        r.DataPagFolhaCompIni = PagamentoInicial;
        r.TipoFolhaComp = 1;
        // Both sums are taken before Ajusta runs. A test that clears Calculo.BaseINSS there still
        // hands over the calculated base in SomaVerbasINSSN.
        r.SomaVerbasINSSN = r.Calculo.BaseINSS;
        r.SomaVerbasIRN = r.Calculo.BaseIR;
        r.Classe = GetClasse();
        if (Ajusta)
            Ajusta(r);
        // The items belong to the calculation, not to the result, so their values are kept here
        // and put back once the posts are done.
        std::vector<Currency> originais;
        if (Zera) {
            // The net pay and the item values are both cleared, so the manager finds no amount in
            // either place.
            r.Calculo.Liquido = Currency();
            for (const auto &v : *FVerbas) {
                originais.push_back(v->wValor);
                v->wValor = Currency();
            }
        }
        for (int c : Convocacoes)
            Gravados.push_back(Mgr->PostFolhaComplementar(this, r, c));
        Ultimo = r;
        // Values go back by position: the list must have the same items in the same order as when
        // they were saved.
        size_t i = 0;
        if (Zera)
            for (const auto &v : *FVerbas)
                v->wValor = originais[i++];
        FColaboradorGravado = true;
    }
    //! As the complementary intermittent calculation commits a batch: the manager's statements with
    //! the batch's entries, or, when nobody was stored, the queued deletions alone.
    void CommitCalculo() override {
        // PostCalculo has already committed the intermittent payrolls through its own manager, so
        // only the inherited commit is left to do.
        if (!Mgr) {
            TCalculo_FolhaNormal::CommitCalculo();
            return;
        }
        // One stored convocation is enough to take the script path: {false, true} gives true,
        // while {false} or an empty list gives false.
        bool algum = false;
        for (bool g : Gravados)
            algum = algum || g;
        if (algum) {
            TListaScript lista;
            lista.AddAll(*Mgr->CommitFolhaComplementarScript());
            FContabilizacao->Contabilizar(lista);
        } else
            Mgr->ExcluiDadosLista();
        // Done after either outcome, because the same manager serves the next calculation: the
        // batch is dropped first, then the manager is prepared for new posts.
        Mgr->RollbackFolhaComplementar();
        Mgr->PrepareGravacao();
    }
};

// Sets up employee 10 of company 1 with two convocations and one fixed-value item, then offers
// helpers that run the real calculation and query what it left in the database. Intermitente
// stores the convocations' own payrolls and Complementar the ones paid later, usually in that
// order; tests that skip the first exercise the bare header or the refusal.
class FolhaComplementarIntermitenteTest : public DemoDatabaseTest {
protected:
    FolhaComplementarIntermitenteTest() {
        IncluiImpostosNaEmpresaDemo();
        // The convocations here are the test's own, not the demo's.
        for (const char *t : {"QRH_BASE_TPLA_TCONTRATO", "QRH_EMP_TINTERMITENTE_ACEI", "QRH_EMP_TINTERMITENTE"})
            Exec(std::string("delete from ") + t);
        // Convocation 1 runs from 05/01 to 09/01 and convocation 2 from 19/01 to 23/01; the
        // registry test expects these start dates in the payslips.
        Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
             "BDDATAPAGTI, BDSTATUSACEITETI) values (1, 10, 1, '2026-01-05', '2026-01-09', '2026-01-12', 1)");
        Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
             "BDDATAPAGTI, BDSTATUSACEITETI) values (1, 10, 2, '2026-01-19', '2026-01-23', '2026-01-26', 1)");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (94, 'Horas intermitentes', 'Horas', '0.002.0.0', 5, '1500')");
        // Type 0 makes the item an earning, as the net pay query of the read-back test counts it,
        // and the three flags at 1 put it in the INSS, FGTS and IR bases.
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER) "
             "values (94, 201901, 0, 1, 1, 1)");
        // Assigned to the employee from 01/2026, the month the tests calculate.
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values "
             "(1, 10, 94, 2026, 1)");
        // This manager is the writing one; the tests that check reads mostly create their own with
        // CreateMgr. The first batch is prepared here and the following ones by CommitCalculo.
        mgr.reset(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgrGravacao(nullptr));
        mgr->PrepareGravacao();
    }
    // The body runs before the members are destroyed, so the calculations are freed while the
    // manager and the list they point to still exist.
    ~FolhaComplementarIntermitenteTest() override {
        for (auto *c : calculos)
            c->FreeCalc();
    }
    // Runs the calculation from selection to commit and returns it for inspection. The pointer
    // stays valid until the fixture is destroyed, which frees all the entries of calculos.
    TCalculoCompIntTeste *Calcula(std::vector<int> convocacoes, TQRHF_EMP_TFOLHACOMPINTMGR *m,
                                  const std::function<void(TCalculoCompIntTeste &)> &ajusta = {}) {
        auto *c = TCalculo::Create<TCalculoCompIntTeste>(&owner);
        calculos.push_back(c);
        c->Convocacoes = std::move(convocacoes);
        c->Mgr = m;
        // Called after the convocations and manager are set and before the run, because
        // PostCalculo reads these fields while the calculation executes.
        if (ajusta)
            ajusta(*c);
        // The list is shared by all the runs of a test, so CountErros and Avisou cover the earlier
        // calculations as well.
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        TParCalculo filtro;
        // Set on every run, since several tests calculate the same employee and month more than
        // once.
        filtro.wRecalcula = true;
        // The selection holds a single employee, so the results in Gravados are all his.
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 10", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        return c;
    }
    //! The convocations' own intermittent payrolls of January.
    void Intermitente(std::vector<int> convocacoes) { Calcula(std::move(convocacoes), nullptr); }
    //! Their complementary payrolls, stored and committed through the manager.
    TCalculoCompIntTeste *Complementar(std::vector<int> convocacoes,
                                       const std::function<void(TCalculoCompIntTeste &)> &ajusta = {}) {
        return Calcula(std::move(convocacoes), mgr.get(), ajusta);
    }
    // Takes the first column of the first row. A count gives a row even over an empty table; a
    // query without rows would throw at the first at().
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    //! What the ledger holds for the convocation's complementary payrolls: debit|credit|entries.
    std::string Lancamentos(int conv) {
        // The same filter is applied to the three link tables, whose columns for company, employee
        // and convocation have the same names.
        const std::string k = " where BDCODEMP = 1 and BDCODCOL = 10 and BDCODCONTTI = " + std::to_string(conv);
        // The links give the ledger keys of the payroll, its items and its FGTS. The union and the
        // IN make a key found in more than one of them count its ledger lines once. Without any
        // line the sums would be null, so coalesce turns them into 0 and the result is
        // "0.00|0.00|0".
        const auto r = db.Con().Query(
            "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0), count(*) from QSUC_EMPRESAS_TLAN L "
            "where L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FN_FC_INT" +
            k + " union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FCINT" + k +
            " union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FC_INT" + k + ")");
        return r.rows.at(0).at(0).AsCurrency().ToString(2) + "|" + r.rows.at(0).at(1).AsCurrency().ToString(2) + "|" +
               std::to_string(r.rows.at(0).at(2).AsInteger());
    }
    // Looks for the fragment in the text of any entry, whatever its kind; the match is exact,
    // including accents and case.
    bool Avisou(const std::string &trecho) {
        for (const auto &i : lista.Itens())
            if (i.Texto.find(trecho) != std::string::npos)
                return true;
        return false;
    }

    // Declared first and therefore destroyed last, after the other members.
    TComponent owner;
    TInconsistencias_JOV lista;
    // Plain pointers that the fixture's destructor releases with FreeCalc.
    std::vector<TCalculo *> calculos;
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> mgr;
    TRecordingDialogs dialogs;
    // Declared after the dialogs it refers to, so it is destroyed before them.
    DialogsGuard guard{dialogs};
};

TEST_F(FolhaComplementarIntermitenteTest, EachConvocationIsStoredWithItsItemsAndBalancedEntries) {
    // Stored first so that the complementary payrolls find their convocations' own payrolls and
    // need no bare header.
    Intermitente({1, 2});
    auto *c = Complementar({1, 2});
    ASSERT_EQ(c->Gravados, (std::vector<bool>{true, true}));
    EXPECT_EQ(lista.CountErros(), 0);
    // BDREFFN is the payroll month as yyyymm, 202601, while BDREFFC is the payment date as
    // yyyymmdd: 10/02/2026 becomes 20260210.
    EXPECT_EQ(
        LinhasDe("select BDCODCONTTI, BDREFFN, BDREFFC, BDDATAPAGFC, BDCODTIPOFC, BDFOLHAAUTOMATICA from "
                 "QRHF_EMP_TFOLHACOMPINT order by BDCODCONTTI"),
        (std::vector<std::string>{"1|202601|20260210|10/02/2026|1|FALSE", "2|202601|20260210|10/02/2026|1|FALSE"}));
    // The items with a value, per convocation, with their flags written as text.
    int comValor = 0;
    // Adding a bool counts 1 for each item whose value is not zero; the stored rows must match
    // this number.
    for (const auto &v : *c->FVerbas)
        comValor += !v->wValor.IsZero();
    // Stops the test if no item has a value, otherwise the comparisons below would pass with 0 on
    // both sides.
    ASSERT_GT(comValor, 0);
    for (int conv : {1, 2})
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFCINT where BDCODCOL = 10 and BDREFFC = 20260210 and "
                        "BDIGNVALVFC in ('TRUE', 'FALSE') and BDALTINT in ('TRUE', 'FALSE') and BDCODCONTTI = " +
                        std::to_string(conv)),
                  comValor);
    // The convocations' intermittent payrolls exist: no bare header is added.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT where BDTAGFN is not null"), 0);
    // Each convocation's entries balance, dated on the payment date, and are its header's debit and credit.
    for (int conv : {1, 2}) {
        const auto cab = db.Con().Query("select BDDEBITOFC, BDCREDITOFC from QRHF_EMP_TFOLHACOMPINT where "
                                        "BDCODCONTTI = " +
                                        std::to_string(conv));
        const std::string l = Lancamentos(conv);
        // Cutting at the last bar drops the number of entries: "1500.00|1500.00|6" would become
        // "1500.00|1500.00", the form built from the header's debit and credit.
        EXPECT_EQ(l.substr(0, l.rfind('|')),
                  cab.rows.at(0)[0].AsCurrency().ToString(2) + "|" + cab.rows.at(0)[1].AsCurrency().ToString(2));
        // Keeps the comparison above from passing with a header and a ledger both at zero.
        EXPECT_GT(cab.rows.at(0)[0].AsCurrency(), Currency());
    }
    EXPECT_EQ(LinhasDe("select distinct L.BDDATA from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TCALC_FN_FC_INT T on "
                       "T.BDCHAVE = L.BDCHAVE"),
              std::vector<std::string>{"10/02/2026"});
    // One FGTS link is expected for each of the two convocations.
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FC_INT where BDFORMULA = 'FGTSFNSEFIP' and "
                    "BDREFFC = 20260210"),
              2);
}

TEST_F(FolhaComplementarIntermitenteTest, TheStoredFiguresReadBackAsCalculated) {
    Intermitente({1});
    auto *c = Complementar({1});
    // Refers to data inside the calculation, which the fixture keeps alive to the end of the test.
    const TResultadoFolhaNormal &r = c->Ultimo.Calculo;
    // A separate reading manager, so the figures come from the database and not from what the
    // writing manager still holds.
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> m(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    // The key is company, employee, convocation and payment date, in this order; ExcluiCalc takes
    // the payment date before the convocation.
    ASSERT_TRUE(m->SearchCalculo(1, 10, 1, 20260210));
    EXPECT_EQ(m->GetLIQUIDO(), r.Liquido);
    EXPECT_EQ(m->GetBINSSFC(), r.BaseINSS);
    EXPECT_EQ(m->GetINSSFC(), r.ValINSS);
    EXPECT_EQ(m->GetBIRRFFC(), r.BaseIR);
    EXPECT_EQ(m->GetIRRFFC(), r.ValIR);
    EXPECT_EQ(m->GetBFGTSFC(), r.BaseFGTS);
    EXPECT_EQ(m->GetFGTSFC(), r.ValFGTS);
    EXPECT_EQ(m->GetSALBASEFC(), r.SalBaseDiaFolha);
    // The twelfth rights are indexed from 0, so January is position 0.
    EXPECT_EQ(m->GetJAN_Bool(), r.Direito13PBM[0]);
    EXPECT_GT(m->GetLIQUIDO(), Currency());
    // Net pay = earnings - deductions of the stored items.
    EXPECT_EQ(db.Con()
                  .Query("select sum(case when R.BDTIPOCODVER = 0 then V.BDVALVFC when R.BDTIPOCODVER = 1 then "
                         "-V.BDVALVFC else 0 end) from QRHF_EMP_TVERBAFCINT V join VW_QRH_BASE_TVERBAS_REF R on "
                         "R.BDCODVER = V.BDCODVER where V.BDCODCONTTI = 1")
                  .rows.at(0)
                  .at(0)
                  .AsCurrency(),
              r.Liquido);
    // Each of these two searches changes a single part of the key, first the convocation and then
    // the payment date by one day.
    EXPECT_FALSE(m->SearchCalculo(1, 10, 2, 20260210));
    EXPECT_FALSE(m->SearchCalculo(1, 10, 1, 20260211));
    EXPECT_TRUE(m->TemFolha_CalculoIndividual(1, 10, 1, 202601, 20260210));
    // Here the payroll month takes part in the search: the right payment date under 202602 finds
    // nothing.
    EXPECT_FALSE(m->TemFolha_CalculoIndividual(1, 10, 1, 202602, 20260210));
    EXPECT_TRUE(m->Search_FichaFGTS(1, 10, 202601, 1));
    // Passing -1 finds the payroll without naming its convocation, while the wrong code 2 finds
    // none.
    EXPECT_TRUE(m->Search_FichaFGTS(1, 10, 202601, -1));
    EXPECT_FALSE(m->Search_FichaFGTS(1, 10, 202601, 2));
    // The second month is not the end of a range. 202601 with 202602 finds the January payroll
    // paid in February, and 202603 finds nothing. A payment date of 0 does not filter.
    m->Select_Calc("BDCODEMP = 1", "BDCODCOL = 10", 202601, 202602, 0);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCONTTI", "BDREFFC"}), std::vector<std::string>{"1|20260210"});
    m->Select_Calc("BDCODEMP = 1", "", 202601, 202603, 0);
    EXPECT_EQ(m->RecordCount(), 0);
    m->Select_Calc("", "", 202601, 202602, 20260211);
    EXPECT_EQ(m->RecordCount(), 0);
    // A selection text that holds more than code comparisons raises an exception instead of
    // running.
    EXPECT_THROW(m->Select_Calc("BDCODEMP = 1 or 1 = 1", "", 202601, 202602, 0), EDadosInvalidos);
    EXPECT_EQ(m->TemFolhaComplementar("BDCODEMP = 1", "", 202601),
              "- ^Contrato: 1 - ^Competência: 01/2026 - ^Pagamento: 10/02/2026");
    // An empty text is the answer when there is no complementary payroll for the month.
    EXPECT_EQ(m->TemFolhaComplementar("BDCODEMP = 1", "", 202512), "");
    // Paid after a date: the payroll paid exactly on it is not.
    EXPECT_EQ(m->TemFolhaComplementar_Comp("", "BDCODCOL = 10", 202601, "2026-02-09", 1),
              "- ^Contrato: 1 - ^Competência: 01/2026 - ^Pagamento: 10/02/2026");
    EXPECT_EQ(m->TemFolhaComplementar_Comp("", "BDCODCOL = 10", 202601, "2026-02-10", 0), "");
    // The date is checked before it is used in the query, so text that continues past the date
    // raises an exception.
    EXPECT_THROW(m->TemFolhaComplementar_Comp("", "", 202601, "2026-02-10' or '1' = '1", 0), EDadosInvalidos);
    // The totals per competence: the payroll's own competence month is not written.
    std::unique_ptr<TQRHF_EMP_TVERBAFCINTMGR> v(TQRHF_EMP_TVERBAFCINTMGR::CreateMgr(nullptr));
    // With the competence at 0 the query goes by the payment limit, which is exclusive: the
    // payroll paid on 10/02 is found with 2026-02-11 and not, below, with 2026-02-10.
    v->Select_CalculoIndividual_Comp(1, 10, 1, 0, "2026-02-11", 202601);
    ASSERT_EQ(v->RecordCount(), 1);
    EXPECT_EQ(v->FN("BDCODCONTTI").AsInteger(), 1);
    EXPECT_EQ(v->FN("BDINSS").AsCurrency(), r.ValINSS);
    EXPECT_EQ(v->FN("BDIRRF").AsCurrency(), r.ValIR);
    EXPECT_GT(v->FN("BDINSS").AsCurrency(), Currency());
    v->Select_CalculoIndividual_Comp(1, 10, 1, 0, "2026-02-10", 202601);
    EXPECT_EQ(v->RecordCount(), 0);
    // A share per taker counts once, however many entries its order had.
    Exec("insert into QRHF_EMP_TFOLTOMCOMPINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDREFFC, BDCODCONTTI, "
         "BDREFCOMP, BDDATAPAGFC, BDBINSSFC) values (1, 10, 202601, 7, 20260205, 1, 202602, '2026-02-05', 100)");
    // Two entry months share order 7 and centre 3. A plain join would return the share twice and
    // add 200 to the base instead of 100.
    for (const char *entrada : {"190001", "190002"})
        Exec(std::string("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODCENTRO) "
                         "values (1, 10, ") +
             entrada + ", 7, 3)");
    // The competence is the month of payment: the employee's payroll and the share, each once.
    v->Select_CalculoIndividual_Comp(1, 10, 1, 202602, "2026-02-11", 202601);
    // The first row is the employee's own payroll, which has no centre; the second is the share of
    // centre 3.
    EXPECT_EQ(LinhasDe(*v, {"BDREFCOMP", "BDCODCENTRO"}), (std::vector<std::string>{"202602|", "202602|3"}));
    Currency bases;
    for (v->First(); !v->Eof(); v->Next())
        bases += v->FN("BDBINSS").AsCurrency();
    // The payroll's base plus the 100 of the inserted share, counted once.
    EXPECT_EQ(bases, r.BaseINSS + Currency::FromDouble(100));
    v->Select_CalculoIndividual_Comp(1, 10, 1, 202601, "", 0);
    // January is the month worked, not the month of payment, so as a competence it finds nothing.
    EXPECT_EQ(v->RecordCount(), 0);
    // The limit must come as yyyy-mm-dd; the day-first form is refused rather than converted.
    EXPECT_THROW(v->Select_CalculoIndividual_Comp(1, 10, 1, 0, "11/02/2026", 202601), EDadosInvalidos);
}

TEST_F(FolhaComplementarIntermitenteTest, AConvocationWithoutItsPayrollGetsABareHeaderThatLeavesWithIt) {
    // Intermitente is not called here, so convocation 2 has no payroll of its own when the
    // complementary one is stored.
    Complementar({2});
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDTAGFN, coalesce(BDLIQUIDO, 0) from QRHF_EMP_TFOLHAINT"),
              std::vector<std::string>{"2|20260210|0"});
    const std::string antes = Lancamentos(2);
    // Shows that there are entries to lose, so the later comparison with zeros means something.
    EXPECT_NE(antes, "0.00|0.00|0");
    // Stored again: one bare header still.
    Complementar({2});
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT"), 1);
    // Equal totals and an equal number of entries show that the second run replaced the first
    // one's entries instead of adding to them.
    EXPECT_EQ(Lancamentos(2), antes);
    // The deletion takes the payroll, its items, entries and the bare header it inserted.
    mgr->ExcluiCalc(1, 10, 20260210, 2, 202601);
    // Counts cannot be negative, so a sum of 0 proves that the four tables are empty.
    EXPECT_EQ(
        Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT") + Conta("select count(*) from QRHF_EMP_TVERBAFCINT") +
            Conta("select count(*) from QRHF_EMP_TFOLHAINT") + Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FCINT"),
        0);
    EXPECT_EQ(Lancamentos(2), "0.00|0.00|0");
    // Lancamentos reaches the ledger through the link tables and would also read zero if only the
    // links were gone. Counting the whole ledger shows that the entries themselves were deleted.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), 0);
}

TEST_F(FolhaComplementarIntermitenteTest, TheNoticeProjectedIntoTheMonthReplacesTheConvocationsPayroll) {
    Intermitente({1, 2});
    // The outer function configures the calculation before it runs; the inner one is called later,
    // by PostCalculo, on the result about to be stored.
    Complementar({1}, [](TCalculoCompIntTeste &c) {
        c.Ajusta = [](TResultadoFolhaComplementar &r) {
            r.ProjecaoAvisoNoMes = true;
            // Clears only the INSS base of the result; the sum copied from it earlier keeps its
            // value.
            r.Calculo.BaseINSS = Currency();
        };
    });
    // Convocation 1's payroll is now a bare header tagged with the payment date; 2's stays.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, coalesce(BDTAGFN, 0), coalesce(BDLIQUIDO, 0) > 0 from QRHF_EMP_TFOLHAINT "
                       "order by 1"),
              (std::vector<std::string>{"1|20260210|False", "2|0|True"}));
    // The replaced payroll must lose its items too, not only the figures of its header.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAINT where BDCODCONTTI = 1"), 0);
    // Nothing of INSS is due now: the six INSS columns and the four of the projection are 0.
    EXPECT_EQ(
        Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT where BDBINSSFC = 0 and BDALIQINSSFC = 0 and "
              "BDINSSFC = 0 and BDBINSS13FC = 0 and BDALIQINSS13FC = 0 and BDINSS13FC = 0 and BDBINSSAPFC = 0 and "
              "BDINSSAPFC = 0 and BDBINSS13APFC = 0 and BDINSS13APFC = 0"),
        1);
}

TEST_F(FolhaComplementarIntermitenteTest, ARecalculationAfterThePaymentDateChangedReplacesTheStoredPayroll) {
    Intermitente({1});
    Complementar({1});
    Complementar({1}, [](TCalculoCompIntTeste &c) {
        // The payment date is part of the payroll's key, so the new date alone would store a
        // second payroll beside the first, as the registry test does on purpose. PagamentoInicial
        // names the one to replace.
        c.Pagamento = TDateTime::EncodeDate(2026, 2, 15);
        c.PagamentoInicial = kPagamento;
    });
    EXPECT_EQ(LinhasDe("select BDREFFC from QRHF_EMP_TFOLHACOMPINT"), std::vector<std::string>{"20260215"});
    // The items carry the payment date in their own key and have to move with the header.
    EXPECT_EQ(LinhasDe("select distinct BDREFFC from QRHF_EMP_TVERBAFCINT"), std::vector<std::string>{"20260215"});
    EXPECT_EQ(LinhasDe("select distinct L.BDDATA from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TCALC_FN_FC_INT T on "
                       "T.BDCHAVE = L.BDCHAVE"),
              std::vector<std::string>{"15/02/2026"});
}

TEST_F(FolhaComplementarIntermitenteTest, APayrollWithNothingToPayIsNotStoredAndItsEarlierResultGoes) {
    Intermitente({1});
    Complementar({1});
    // The refused post leaves Gravados at {false}, so CommitCalculo takes the branch that runs
    // only the queued deletions, and these remove the result of the previous run.
    auto *c = Complementar({1}, [](TCalculoCompIntTeste &c) { c.Zera = true; });
    EXPECT_EQ(c->Gravados, std::vector<bool>{false});
    // In the message the company is padded to five digits and the employee to six.
    EXPECT_TRUE(Avisou("Valor da folha complementar está zerado! Empresa: 00001. Colaborador: 000010 - "));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT") + Conta("select count(*) from QRHF_EMP_TVERBAFCINT"),
              0);
    // The entries of the first run must go together with the payroll they came from.
    EXPECT_EQ(Lancamentos(1), "0.00|0.00|0");
}

TEST_F(FolhaComplementarIntermitenteTest, APayrollWhoseEntriesDoNotBalanceIsNotStored) {
    // The hours posted to a debit account alone.
    Exec("insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
         "BDCONTADEBITO, BDCONTACREDITO, BDCOMPHIST) select first 1 BDCODPLANOONLINE, 904, 2, "
         "'02.004.000000001.0.002.0.1', 31101, 0, '*DESCVERBA *REF' from TCONF_CONTAS_ONLINE_CHAVES");
    // The new key matches the end of the configuration inserted above,
    // '02.004.000000001.0.002.0.1', which has debit account 31101 and credit account 0. The item
    // is then posted on one side only.
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '0.002.0.1' where BDCODVER = 94");
    // The convocation has no payroll of its own here, so the counts below also show that no bare
    // header is left behind when the post is refused.
    auto *c = Complementar({1});
    EXPECT_EQ(c->Gravados, std::vector<bool>{false});
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT") + Conta("select count(*) from QRHF_EMP_TFOLHAINT") +
                  Conta("select count(*) from QSUC_EMPRESAS_TLAN"),
              0);
    EXPECT_TRUE(Avisou("convocação 1: os lançamentos contábeis da folha complementar não conferem"));
}

TEST_F(FolhaComplementarIntermitenteTest, RepostingGivesTheSameEntriesPerConvocation) {
    Intermitente({1, 2});
    Complementar({1, 2});
    // The text includes the number of entries, so duplicated entries would show even if debit and
    // credit still agreed.
    const std::string antes1 = Lancamentos(1), antes2 = Lancamentos(2);
    const int entradas = Conta("select count(*) from QSUC_EMPRESAS_TLAN");
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> m(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    // Posting twice shows that each pass replaces the entries of the one before. The range is
    // February, the month of payment, and each pass reports the two payrolls.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(m->ReContabiliza(PrimeiroDiaMes(202602), UltimoDiaMes(202602), 1, 0, &lista), 2);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(Lancamentos(1), antes1);
    EXPECT_EQ(Lancamentos(2), antes2);
    // Counted over the whole ledger to catch entries left without a link, which Lancamentos cannot
    // see.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), entradas);
    // The re-posting reads each payroll with the description its entries get and its termination's FGTS.
    const auto linhas =
        db.Con()
            .Query("select BDDESCAUX, bdsaldofgts, bdFGTSMESANTERIOR, bdCODCC from (" +
                   m->GetSqlCalc_Online(PrimeiroDiaMes(202602), UltimoDiaMes(202602), 1) + ") where BDCODCONTTI = 2")
            .rows;
    // Ends the test here if the row is missing, before it is indexed below.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsString(), "Folha normal: 01/2026, Contrato: 2, Data: 10/02/2026");
    EXPECT_TRUE(linhas[0][1].IsNull() && linhas[0][2].IsNull() && linhas[0][3].IsNull()) << "no termination";
}

TEST_F(FolhaComplementarIntermitenteTest, DeletionsKeepToTheirScope) {
    Intermitente({1, 2});
    Complementar({1, 2});
    // The fixture's writing manager, prepared again by the commit of the calculations above.
    TQRHF_EMP_TFOLHACOMPINTMGR &m = *mgr;
    TParCalculo filtro;
    // Without months and payment date nothing is deleted; a condition saying more than codes never runs.
    EXPECT_EQ(m.ProcessoExclusao("BDCODEMP = 1", "", 202601, 0, 20260210, filtro), 0);
    // The months are given but the payment date is 0; the call before it has the date and lacks
    // the final month. Either gap is enough to delete nothing.
    EXPECT_EQ(m.ProcessoExclusao("BDCODEMP = 1", "", 202601, 202601, 0, filtro), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT"), 2);
    EXPECT_THROW(m.ProcessoExclusao("BDCODEMP = 1 or 1 = 1", "", 202601, 202601, 20260210, filtro), EDadosInvalidos);
    // Another payment date or employee: nothing.
    EXPECT_EQ(m.ProcessoExclusao("BDCODEMP = 1", "BDCODCOL = 11", 202601, 202601, 20260210, filtro), 0);
    EXPECT_EQ(m.ProcessoExclusao("BDCODEMP = 1", "", 202601, 202601, 20260211, filtro), 0);
    // The change of kind, GRRF date, agreement and payment date, and its clearing.
    m.UpdateTipoFolha(1, 10, 2, 202601, 20260210, 3, "2026-02-12", 7, TDateTime::EncodeDate(2026, 2, 20));
    EXPECT_EQ(LinhasDe("select BDCODTIPOFC, BDDATAGRRFFC, BDCODACCONV, BDDATAPAGFC from QRHF_EMP_TFOLHACOMPINT "
                       "where BDCODCONTTI = 2"),
              std::vector<std::string>{"3|12/02/2026|7|20/02/2026"});
    // An empty text, a 0 and an empty date clear their columns. BDDATAPAGFC is then null for
    // convocation 2, yet the process below still deletes it, because the payment is matched
    // through BDREFFC.
    m.UpdateTipoFolha(1, 10, 2, 202601, 20260210, 1, "", 0, TDateTime());
    // The coalesce markers, 2000-01-01 and -1, are values the test never stores, so seeing them
    // proves the columns are null.
    EXPECT_EQ(LinhasDe("select BDCODTIPOFC, coalesce(BDDATAGRRFFC, '2000-01-01'), coalesce(BDCODACCONV, -1), "
                       "coalesce(BDDATAPAGFC, '2000-01-01') from QRHF_EMP_TFOLHACOMPINT where BDCODCONTTI = 2"),
              std::vector<std::string>{"1|2000-01-01|-1|2000-01-01"});
    EXPECT_THROW(m.UpdateTipoFolha(1, 10, 2, 202601, 20260210, 1, "12/02/2026", 0, TDateTime()), EDadosInvalidos);
    // The period deletion takes only the employee's payrolls of the payment date.
    m.ExcluiCalc_Periodo(1, 10, 20260211, 202512, 202602);
    // The months cover both payrolls, but the payment date is one day off, so both stay.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT"), 2);
    // The process deletes the employee in service (the first pass) with his items and entries.
    EXPECT_EQ(m.ProcessoExclusao("BDCODEMP = 1", "BDCODCOL = 10", 202601, 202601, 20260210, filtro), 2);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT") +
                  Conta("select count(*) from QRHF_EMP_TVERBAFCINT") +
                  Conta("select count(*) from TOL_QRHF_EMP_TCALC_FN_FC_INT"),
              0);
    // The convocations' own payrolls stay.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT where BDLIQUIDO > 0"), 2);
}

TEST_F(FolhaComplementarIntermitenteTest, TheAlimonyAlreadyPaidIsOnlyThatOfEarlierPayments) {
    // The rows are inserted by hand, without a calculation: 100 of alimony in the intermittent
    // payroll and 25 in the complementary one paid on 10/02.
    Exec("insert into QRHF_EMP_TINTPENSAO_DEP (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDCODBENEF, BDVALPEND, "
         "BDCODVER) values (1, 10, 1, 202601, 3, 100, 80)");
    Exec(
        "insert into QRHF_EMP_TFOLHACOMPINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC) values (1, 10, 202601, "
        "1, 20260210)");
    Exec("insert into QRHF_EMP_TFCINTPENSAO_DEP (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDREFFC, BDCODBENEF, "
         "BDVALPEND, BDCODVER) values (1, 10, 1, 202601, 20260210, 3, 25, 80)");
    std::unique_ptr<TQRHF_EMP_TFCINTPENSAO_DEPMGR> p(TQRHF_EMP_TFCINTPENSAO_DEPMGR::CreateMgr(nullptr));
    // The date is that of the payroll being calculated. With 11/02 the 25 paid on 10/02 counts as
    // already paid; with 10/02, below, it does not. The 100 of the intermittent payroll counts in
    // both cases.
    p->Select_Calculo_Competencia("BDCODEMP = 1", "BDCODCOL = 10", 202601, TDateTime::EncodeDate(2026, 2, 11));
    EXPECT_EQ(LinhasDe(*p, {"BDCODBENEF", "BDVALPEND", "BDCODCONTTI"}),
              (std::vector<std::string>{"3|100|1", "3|25|1"}));
    // Paid on the same date as the payroll being calculated: not earlier.
    p->Select_Calculo_Competencia("BDCODEMP = 1", "", 202601, kPagamento);
    EXPECT_EQ(LinhasDe(*p, {"BDVALPEND"}), std::vector<std::string>{"100"});
    // The alimony row leaves with its payroll.
    mgr->ExcluiCalc(1, 10, 20260210, 1, 202601);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFCINTPENSAO_DEP"), 0);
}

TEST_F(FolhaComplementarIntermitenteTest, TheRegistryReadsOnePayslipPerConvocationAndPaymentAndRefusesDeletions) {
    Intermitente({1, 2});
    Complementar({1, 2});
    // Only the payment date changes and PagamentoInicial stays empty, so this payroll is added
    // beside the one of 10/02 and convocation 1 ends with two.
    Complementar({1}, [](TCalculoCompIntTeste &c) { c.Pagamento = TDateTime::EncodeDate(2026, 2, 20); });
    const TTipoDeFolha *tipo = TipoDeFolha("complementar-intermitente");
    ASSERT_NE(tipo, nullptr);
    // The registry can read this kind of payroll but offers no calculation for it.
    EXPECT_EQ(tipo->CriaCalculo(&owner), nullptr);
    // Employees are returned as a set: 10 appears once although he has three payrolls.
    EXPECT_EQ(tipo->Gravados(1, 202601, 1, 99), std::set<int>{10});
    const SelecaoFolha todos{202601, 1, true, {}};
    std::vector<std::string> lidos;
    // The callback receives one payslip at a time. An ASSERT inside it leaves only the callback,
    // so a payslip without convocation would also be missing from the list compared below.
    const TotaisFolha totais = tipo->LeHolerites(todos, [&](const Holerite &h) {
        ASSERT_TRUE(h.convocacao.has_value());
        lidos.push_back(std::to_string(h.codcol) + "|" + std::to_string(h.convocacao->codigo) + "|" +
                        FormatDateTime("dd/mm/yyyy", h.convocacao->pagamento) + "|" +
                        FormatDateTime("dd/mm/yyyy", h.convocacao->inicio) + "|" + h.liquido.ToString(2));
    });
    // The three payrolls come from the same calculation of the month and have the same net pay, so
    // the maximum stands for any of them.
    const std::string liquido =
        db.Con().Query("select max(BDLIQUIDO) from QRHF_EMP_TFOLHACOMPINT").rows.at(0).at(0).AsCurrency().ToString(2);
    // The order is part of the check: by convocation, then by payment date.
    EXPECT_EQ(lidos, (std::vector<std::string>{"10|1|10/02/2026|05/01/2026|" + liquido,
                                               "10|1|20/02/2026|05/01/2026|" + liquido,
                                               "10|2|10/02/2026|19/01/2026|" + liquido}));
    EXPECT_EQ(tipo->ContaHolerites(todos), 3);
    // Counted by the month of payment, February, and not by the payroll month.
    EXPECT_EQ(tipo->ContaPeriodo(1, 202602, 202602), 3);
    const TLancamentosGravados g = tipo->Lancamentos(1, 202602, 202602);
    EXPECT_EQ(g.debito, g.credito);
    EXPECT_GT(g.lancamentos, 0);
    EXPECT_GT(totais.liquido, Currency());

    // Refusals: none paid that day; a later payroll of the same convocation paid after it.
    EXPECT_EQ(VerificaExclusaoComplementarIntermitente(1, {}, 202601, 20260211),
              "Não há folha complementar intermitente de 01/2026 paga em 11/02/2026 na empresa 1.");
    // With a list of employees the refusal speaks of them instead of the whole company.
    EXPECT_EQ(VerificaExclusaoComplementarIntermitente(1, {11}, 202601, 20260210),
              "Não há folha complementar intermitente de 01/2026 paga em 10/02/2026 destes colaboradores na "
              "empresa 1.");
    // Only convocation 1 has a later payment, but that is enough to refuse the whole deletion of
    // 10/02.
    EXPECT_EQ(VerificaExclusaoComplementarIntermitente(1, {}, 202601, 20260210),
              "Há folha complementar intermitente de 01/2026 paga depois, em 20/02/2026, que descontou o que esta "
              "pagou: exclua-a antes.");
    // The later one goes first, then the earlier one may.
    EXPECT_EQ(VerificaExclusaoComplementarIntermitente(1, {}, 202601, 20260220), "");
    EXPECT_EQ(ContaComplementaresIntermitentes(1, {}, 202601, 20260220), 1);
    // An empty result means that no refusal came back.
    EXPECT_TRUE(ExcluiComplementaresIntermitentes(1, {}, 202601, 20260220).empty());
    EXPECT_EQ(VerificaExclusaoComplementarIntermitente(1, {}, 202601, 20260210), "");
    // Two payrolls of 10/02 remain, one per convocation, and the count is 1: it counts employees,
    // not payrolls.
    EXPECT_EQ(ContaComplementaresIntermitentes(1, {10}, 202601, 20260210), 1);
    ExcluiComplementaresIntermitentes(1, {10}, 202601, 20260210);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMPINT") +
                  Conta("select count(*) from QRHF_EMP_TVERBAFCINT") +
                  Conta("select count(*) from TOL_QRHF_EMP_TCALC_FN_FC_INT"),
              0);
    // The registry's own reading of the ledger must agree that no entry of the month is left.
    EXPECT_EQ(tipo->Lancamentos(1, 202602, 202602).lancamentos, 0);
    // The convocations' own payrolls stay.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT where BDLIQUIDO > 0"), 2);
}

TEST_F(FolhaComplementarIntermitenteTest, TheReadsOfTheHostFindTheStoredPayrollsAndTheirItems) {
    Intermitente({1, 2});
    // Only convocation 1 gets a complementary payroll; convocation 2 serves below for the reads
    // that must find nothing.
    auto *c = Complementar({1});
    const TResultadoFolhaNormal &r = c->Ultimo.Calculo;
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> leitor(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    TQRHF_EMP_TFOLHACOMPINTMGR &m = *leitor;
    // The months with intermittent payrolls in a range, with their companies.
    m.Selct_Calculo_Geral("BDCODEMP = 1", "", 202512, 202602);
    EXPECT_EQ(LinhasDe(m, {"BDREFFN", "BDCODEMP"}), std::vector<std::string>{"202601|1"});
    m.Selct_Calculo_Geral("BDCODEMP = 1", "BDCODCOL = 11", 202512, 202602);
    EXPECT_EQ(m.RecordCount(), 0);
    // The months of intermittent items registered to be complemented on a payment date.
    Exec("insert into QRH_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC) values (1, 10, 202601, 20260210)");
    m.SelectMaxMinRef("BDCODEMP = 1", "", 20260210);
    EXPECT_EQ(LinhasDe(m, {"BDREFFNMIN", "BDREFFNMAX"}), std::vector<std::string>{"202601|202601"});
    m.SelectMaxMinRef("", "", 20260211);
    // A minimum and maximum over no rows still return one row, so the test looks for a null value
    // and not for an empty result.
    EXPECT_TRUE(m.FN("BDREFFNMAX").IsNull());
    // The per-item sums of the convocation: its items with a value, the header's kind.
    m.Select_CalcSomenteRateio(1, 10, 1, 202601);
    int comValor = 0;
    for (const auto &v : *c->FVerbas)
        comValor += !v->wValor.IsZero();
    // One row per item with a value, the same number the calculation holds.
    EXPECT_EQ(m.RecordCount(), comValor);
    EXPECT_EQ(m.FN("BDCODTIPOFC").AsInteger(), 1);
    EXPECT_EQ(m.FN("BDVALIFC").AsString(), "FALSE");
    // Convocation 2 has an intermittent payroll in this month, which must not be taken for a
    // complementary one.
    m.Select_CalcSomenteRateio(1, 10, 2, 202601);
    EXPECT_EQ(m.RecordCount(), 0);
    // Item by item with the payroll's bases, through the views of the month.
    std::unique_ptr<TQRHF_EMP_TVERBAFCINTMGR> v(TQRHF_EMP_TVERBAFCINTMGR::CreateMgr(nullptr));
    v->Select_CalculoIndividual(1, 10, 1, 202601, 20260210);
    EXPECT_EQ(v->RecordCount(), comValor);
    // The payroll's bases and taxes come along with the item rows, so they are read from the
    // current row and not added up.
    EXPECT_EQ(v->FN("BDINSS").AsCurrency(), r.ValINSS);
    EXPECT_EQ(v->FN("BDBFGTS").AsCurrency(), r.BaseFGTS);
    Currency soma;
    for (v->First(); !v->Eof(); v->Next())
        soma += v->FN("BDVALV").AsCurrency();
    EXPECT_GT(soma, Currency());
    // Zeros switch the filters off. As a single payroll is stored, the unfiltered read gives the
    // same number of rows.
    v->Select_CalculoIndividual(0, 0, 0, 0, 0);
    EXPECT_EQ(v->RecordCount(), comValor);
    v->Select_CalculoIndividual(1, 10, 2, 202601, 0);
    EXPECT_EQ(v->RecordCount(), 0);
}

} // namespace
} // namespace folha::test
