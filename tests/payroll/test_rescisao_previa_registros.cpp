// The stored termination preview on the demo database: an employee's preview (header and items with a
// value) or its shares among service takers, written by the calculation road, read back by the
// preview screens' selects and deleted, never touching the real payroll; a batch is all or nothing.
#include "FolhaNormalTeste.h"

#include "payroll/normal/uFolhaNormal_Prev_RescDBMGR.h"
#include "payroll/normal/uFolhaTomado_Prev_RescDBMGR.h"
#include "payroll/normal/uPreviaRescisao.h"
#include "platform/Exceptions.h"

#include <algorithm>

namespace folha::test {
namespace {

// Takes whole reais, so an amount such as 3850 reads back from the database as "3850" in the
// expected rows.
Currency Brl(long long reais) { return Currency::FromUnits(reais); }

//! The normal payroll's road with the fixture's items, stored in the preview tables: per employee, or
//! in one share per order listed for the employee.
class TCalculoPreviaTeste : public TCalculoFNTeste {
public:
    using TCalculoFNTeste::TCalculoFNTeste;
    std::unique_ptr<TFOLHANORMAL_PREV_RESCMGR> FPrevia;
    std::unique_ptr<TFolhaTomado_Prev_RescMGR> FTomador;
    // Maps an employee code to the orders it is stored under. An absent or empty entry sends the
    // employee to the per-employee tables instead.
    std::map<int, std::vector<int>> Ordens;
    // Handed to PostTomador along with each share's own result. The share header takes its gross
    // income tax base and 13th reducer from here.
    TResultadoFolhaNormal ResultadoAgrupado;

    // Both writing managers are created whichever storage the employees will use, because the
    // prepare, commit and rollback steps below call both without checking for null.
    void AfterCreate(TComponent *prOwner) override {
        TCalculoFNTeste::AfterCreate(prOwner);
        FPrevia.reset(TFOLHANORMAL_PREV_RESCMGR::CreateMgrGravacao(nullptr));
        FTomador.reset(TFolhaTomado_Prev_RescMGR::CreateGravacaoMgr(nullptr));
    }
    void PrepareGravacao() override {
        FPrevia->PrepareGravacao();
        FTomador->PrepareGravacao();
    }
    // Chooses the storage per employee. With Ordens[2] = {1, 3}, employee 2 gets two PostTomador
    // calls with the same Resultado, and an unlisted employee 1 gets a single PostFolhaPR.
    void PostCalculo() override {
        // Indexing the map adds an empty list for an unlisted employee. That selects the
        // per-employee branch and also leaves the loop below with nothing to do.
        const auto &ordens = Ordens[GetCODCOL()];
        if (ordens.empty())
            FPrevia->PostFolhaPR(this, Resultado);
        for (int ordem : ordens)
            FTomador->PostTomador(this, Resultado, ordem, this, ResultadoAgrupado);
    }
    // Commits both managers even if one received no posts, since a batch can mix employees of both
    // kinds.
    void CommitCalculo() override {
        FPrevia->CommitFolhaPR();
        FTomador->CommitTomador();
    }
    // Mirrors the commit: both managers must drop what was queued, otherwise a failed batch could
    // leave part of its deletions or inserts behind.
    void RollbackCalculo() override {
        FPrevia->RollBackFolhaPR();
        FTomador->RollbackTomador();
    }
};

// Each test fills itens, resultado, agrupado and ordens and then calls Previa(), which hands them
// to a new calculation. Changes made afterwards count only for the next call.
class PreviaRescisaoTest : public FolhaNormalTest {
protected:
    // The two requests differ in termination date, BDCODPRES, notice date and notice type, so the
    // deletion filters can pick out one employee at a time.
    PreviaRescisaoTest() {
        // Preview requests of employees 1 and 2 for January 2025.
        Exec("insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDDATARESCISAOPREV, BDCODPRES, "
             "BDREFRESCISAOPREV, BDDATANOTIFPREV, BDTIPOAVPREVPREV) values (1, 1, '2025-01-31', 2, 202501, "
             "'2025-01-02', 1)");
        Exec("insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDDATARESCISAOPREV, BDCODPRES, "
             "BDREFRESCISAOPREV, BDDATANOTIFPREV, BDTIPOAVPREVPREV) values (1, 2, '2025-01-20', 3, 202501, "
             "'2025-01-10', 2)");
        // Taken as a baseline because this table may already hold rows; FolhaRealIntocada compares
        // against it instead of expecting zero.
        lancamentos = Conta("select count(*) from QSUC_EMPRESAS_TLAN");
    }
    // Runs one complete preview calculation for company 1 in 202501, with cond_col choosing the
    // employees. The returned reference is valid only until the next call, which replaces the
    // object.
    TCalculoPreviaTeste &Previa(const std::string &cond_col = "BDCODCOL in (1, 2)") {
        // The previous calculation is released through FreeCalc before the reset below destroys
        // it. The destructor does the same for the last one.
        if (previa)
            previa->FreeCalc();
        previa.reset(TCalculo::Create<TCalculoPreviaTeste>(&owner));
        previa->Itens = itens;
        previa->Resultado = resultado;
        previa->ResultadoAgrupado = agrupado;
        previa->Ordens = ordens;
        TParCalculo filtro;
        previa->Select_Calc(&owner, 202501, "BDCODEMP = 1", cond_col, nullptr, filtro, {}, {});
        previa->SetInconsistencia(&lista);
        previa->PrepareGravacao();
        ExecutaCalculoGeral(*previa, 0);
        return *previa;
    }
    //! Nothing of the real payroll was written.
    void FolhaRealIntocada() {
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL"), 0);
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN"), 0);
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHATOMADOR"), 0);
        EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), lancamentos);
    }
    // Runs while the previa member still exists. It also covers a calculation that threw, because
    // Previa() stores the object before executing it.
    ~PreviaRescisaoTest() override {
        if (previa)
            previa->FreeCalc();
    }
    std::map<int, std::vector<int>> ordens;
    TResultadoFolhaNormal agrupado;
    int lancamentos = 0;
    std::unique_ptr<TCalculoPreviaTeste> previa;
};

TEST_F(PreviaRescisaoTest, StoresEachEmployeesHeaderAndItemsWithAValueApartFromThePayroll) {
    itens[1].push_back({7, Currency(), "zero"}); // a value of 0 is not part of the preview
    resultado.BaseINSS = Brl(3850);
    resultado.ValINSS = Brl(400);
    resultado.BaseINSSFeFol = Brl(100);
    resultado.BaseINSS13 = Brl(50);
    resultado.BaseFGTS = Brl(3850);
    resultado.ValFGTS = Brl(308);
    // A value unlike the others, so adding it to the stored FGTS base by mistake would change the
    // expected 3850.
    resultado.BaseFGTSFeFol = Brl(999); // the header keeps the monthly FGTS
    resultado.BaseIRBruta = Brl(3450);
    resultado.ValorFGTSIndenizado_eSocial = Brl(12);
    // Only employee 1 has a RAT rate. Its base is 3850 + 2 x 100 + 50 = 4100, while employee 2,
    // with the same result but a rate of 0, stores 0.
    Exec("update QRH_EMP_TCOLCON set BDPERCRATCOL = 2 where BDCODEMP = 1 and BDCODCOL = 1");
    Exec("update QRH_EMP_TCOLCON set BDPERCRATCOL = 0 where BDCODEMP = 1 and BDCODCOL = 2");
    Previa();
    // The RAT base counts the vacation-in-payroll base twice (month with vacation, vacation, 13th), only
    // for a contract with a RAT rate.
    EXPECT_EQ(
        Linhas("select BDCODCOL, BDBINSSFNPR, BDINSSFNPR, BDBFGTSFNPR, BDFGTSFNPR, BDBRATAPOFNPR, "
               "BDBASEIRBRUTARED, BDVALORFGTSINDESOCIAL, BDFOLHAAUTOMATICA from QRHF_EMP_TFOLHANORMAL_PREV_RESC "
               "order by BDCODCOL"),
        (std::vector<std::string>{"1|3850|400|3850|308|4100|3450|12|FALSE", "2|3850|400|3850|308|0|3450|12|FALSE"}));
    // Employee 1's item 7 is missing because its value is 0. Deductions keep their negative sign,
    // as in -400 for item 17.
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDREFVFNPR, BDVALVFNPR, BDIGNVALVFNPR, BDALTINT from "
                     "QRHF_EMP_TVERBAFN_PREV_RESC order by BDCODCOL, BDCODVER"),
              (std::vector<std::string>{"1|1|1|3850|TRUE|FALSE", "1|17|1|-400|TRUE|FALSE", "2|1|1|4620|TRUE|FALSE",
                                        "2|7|1|150|TRUE|FALSE"}));
    FolhaRealIntocada();
}

TEST_F(PreviaRescisaoTest, ANewPreviewReplacesTheEmployeesPreviousOneWithItsItems) {
    Previa();
    // The shorter list shows that old items are deleted and not merged: item 17 of the first run
    // must be gone after the second.
    itens[1] = {{1, Brl(1000), ""}};
    resultado.ValINSS = Brl(75);
    // Only employee 1 is recalculated, so employee 2 must keep its items and the INSS of 0 from
    // the first run.
    Previa("BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDCODCOL, BDINSSFNPR from QRHF_EMP_TFOLHANORMAL_PREV_RESC order by BDCODCOL"),
              (std::vector<std::string>{"1|75", "2|0"}));
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDVALVFNPR from QRHF_EMP_TVERBAFN_PREV_RESC order by 1, 2"),
              (std::vector<std::string>{"1|1|1000", "2|1|4620", "2|7|150"}));
}

TEST_F(PreviaRescisaoTest, ABatchThatFailsKeepsThePreviousPreview) {
    Previa();
    // The exception has to exist before the trigger that names it can be created.
    Exec("create exception E_TESTE 'item recusado'");
    // Rejects only an item worth 1000. The preview stored above holds 3850 and -400 for employee
    // 1, so just the second batch fails.
    db.Con().ExecuteImmediate("create trigger TR_TESTE for QRHF_EMP_TVERBAFN_PREV_RESC before insert as begin "
                              "if (new.BDVALVFNPR = 1000) then exception E_TESTE; end");
    itens[1] = {{1, Brl(1000), ""}};
    // The error must reach the caller as well as undo the batch.
    EXPECT_THROW(Previa("BDCODCOL = 1"), std::exception);
    // The queued deletion went back with the failed inserts.
    EXPECT_EQ(Linhas("select BDCODCOL, BDCODVER, BDVALVFNPR from QRHF_EMP_TVERBAFN_PREV_RESC where BDCODCOL = 1 "
                     "order by 2"),
              (std::vector<std::string>{"1|1|3850", "1|17|-400"}));
}

TEST_F(PreviaRescisaoTest, MarksProcessedOnlyTheAutomaticRequestOfTheCalculatedTermination) {
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, BDDATANOTIF) "
         "values (1, 1, '2025-01-31', 202501, 2, '2025-01-02')");
    // The first request matches the termination in full; the next two differ from it in one field
    // each, the date (30 instead of 31 January) and the reason (3 instead of 2). Only the first
    // may turn TRUE.
    Exec("insert into QHRF_EMP_CALC_AUTO_PREV_RESC values (1, 1, 2, '2025-01-02', '2025-01-31', 'FALSE')");
    Exec("insert into QHRF_EMP_CALC_AUTO_PREV_RESC values (1, 1, 2, '2025-01-02', '2025-01-30', 'FALSE')");
    Exec("insert into QHRF_EMP_CALC_AUTO_PREV_RESC values (1, 1, 3, '2025-01-02', '2025-01-31', 'FALSE')");
    Previa("BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDCODPRES, BDDATARESCISAO, BDPROCESSADO from QHRF_EMP_CALC_AUTO_PREV_RESC order by 1, 2"),
              (std::vector<std::string>{"2|30/01/2025|FALSE", "2|31/01/2025|TRUE", "3|31/01/2025|FALSE"}));
}

TEST_F(PreviaRescisaoTest, ReadsBackTheStoredPreview) {
    itens[1] = {{1, Brl(3850), ""}, {17, -Brl(400), ""}};
    resultado.BaseINSS = Brl(3850);
    Previa();
    std::unique_ptr<TFOLHANORMAL_PREV_RESCMGR> m(TFOLHANORMAL_PREV_RESCMGR::CreateMgr(nullptr));
    EXPECT_TRUE(m->TemFolhaNoMes(1, 1));
    EXPECT_FALSE(m->TemFolhaNoMes(1, 3));
    EXPECT_TRUE(m->TemVerbaCongelada(1, 1)); // the fixture's items are frozen
    // All three flags must be off for the employee to count as not frozen; a null flag counts as
    // off.
    Exec("update QRHF_EMP_TVERBAFN_PREV_RESC set BDIGNREFVFNPR = 'FALSE', BDIGNVALVFNPR = 'FALSE', "
         "BDIGNREFAVFNPR = null where BDCODCOL = 2");
    EXPECT_FALSE(m->TemVerbaCongelada(1, 2));
    EXPECT_FALSE(m->IsFolhaAutomaticaNoMes(1, 1, 202501));

    // The stored previews of the procedure, all of them when no condition is given.
    m->Select_Calc("", "");
    // Per-employee previews come back with order 0. BDCODPRES shows the 2 and 3 of the seeded
    // requests.
    EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDORDEM", "BDREFFN", "BDCODPRES", "BDBINSS"}),
              (std::vector<std::string>{"1|0|202501|2|3850", "2|0|202501|3|3850"}));
    m->Select_Calc("BDCODEMP = 1", "BDCODCOL = 2");
    EXPECT_EQ(m->RecordCount(), 1);
    // Conditions are checked before use, so text that would widen the selection raises an error
    // instead of returning every company's rows.
    EXPECT_THROW(m->Select_Calc("BDCODEMP = 1 or 1 = 1", ""), EDadosInvalidos);

    std::unique_ptr<TVERBAFN_PREV_RESCMGR> v(TVERBAFN_PREV_RESCMGR::CreateMgr(nullptr));
    v->Select_Calc("BDCODEMP = 1", "BDCODCOL = 1", 0);
    EXPECT_EQ(LinhasDe(*v, {"BDCODVER", "BDVALVFNPR"}), (std::vector<std::string>{"1|3850", "17|-400"}));
    // The report: earnings alone, deductions alone, both for the other kinds.
    const std::vector<std::pair<TVerbaProvDesc, std::vector<std::string>>> casos{
        {TVerbaProvDesc::vpdProvento, {"1|1|3850", "2|1|4620", "2|7|150"}},
        {TVerbaProvDesc::vpdDesconto, {"1|17|-400"}},
        {TVerbaProvDesc::vpdOutrosDescontos, {"1|1|3850", "1|17|-400", "2|1|4620", "2|7|150"}}};
    for (const auto &[tipo, esperado] : casos) {
        v->Select_PreviaRescisao("BDCODEMP = 1", "", 202501, tipo);
        auto linhas = LinhasDe(*v, {"BDCODCOL", "BDCODVER", "BDVALVFN"});
        auto ordenado = esperado;
        // Both sides are sorted as text because the order of the report's rows is not part of this
        // check.
        std::sort(linhas.begin(), linhas.end());
        std::sort(ordenado.begin(), ordenado.end());
        EXPECT_EQ(linhas, ordenado) << int(tipo);
    }
    v->Select_PreviaRescisao("", "", 202502, TVerbaProvDesc::vpdOutrosProventos);
    EXPECT_TRUE(v->IsEmpty()); // another month's requests
    v->Select_Verbas_CalcInd(1, 1, 202501);
    // The header's INSS base is repeated on every item row, so it must not be summed over the
    // rows.
    EXPECT_EQ(LinhasDe(*v, {"BDCODVER", "BDVALV", "BDORVERBA", "BDBINSS"}),
              (std::vector<std::string>{"1|3850|99|3850", "17|-400|99|3850"}));
}

TEST_F(PreviaRescisaoTest, DeletesAnEmployeesPreviewWithItsSharesAndRequest) {
    // Puts employee 2 in the taker tables and leaves employee 1 in the per-employee ones, so the
    // deletions below have to clear both storages.
    ordens[2] = {1, 2};
    Previa();
    std::unique_ptr<TFOLHANORMAL_PREV_RESCMGR> m(TFOLHANORMAL_PREV_RESCMGR::CreateMgr(nullptr));
    EXPECT_TRUE(m->TemFolhaNoMes(1, 2)); // stored by takers only
    m->ExcluiCalc_Prev_Resc(1, 2, false);
    m->ExcluiCalc_Prev_Resc(1, 1, false);
    for (const char *t : {"QRHF_EMP_TFOLHANORMAL_PREV_RESC", "QRHF_EMP_TVERBAFN_PREV_RESC",
                          "QRHF_EMP_TFOLTOM_PREV_RESC", "QRHF_EMP_TVERBAFT_PREV_RESC", "QRH_EMP_TRESCISAO_PREVIA"})
        EXPECT_EQ(Conta(std::string("select count(*) from ") + t), 0) << t;
    // The items of a single employee go at once, its header stays.
    Previa();
    std::unique_ptr<TVERBAFN_PREV_RESCMGR> v(TVERBAFN_PREV_RESCMGR::CreateMgr(nullptr));
    v->Delete_ProcessoCalculo(1, 1);
    // Zero for the whole table, because employee 2's items are in the taker table. The one header
    // left below is employee 1's.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN_PREV_RESC"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL_PREV_RESC"), 1);
}

TEST_F(PreviaRescisaoTest, StoresOneHeaderPerShareWithTheEmployeesGrossIncomeTax) {
    ordens[2] = {1, 3};
    // Items without a value are left out of the shares too, so item 9 must not appear below.
    itens[2].push_back({9, Currency(), ""});
    resultado.BaseINSS = Brl(2000);
    resultado.BaseINSSFeFol = Brl(10);
    resultado.BaseFGTSFeFol = Brl(30);
    resultado.BaseIRBruta = Brl(1); // the share's own gross IR is not stored
    agrupado.BaseIRBruta = Brl(4770);
    agrupado.Valor13Redutor = Brl(5);
    Exec("insert into QHRF_EMP_CALC_AUTO_PREV_RESC values (1, 2, 0, '2025-01-10', '2025-01-20', 'FALSE')");
    Previa();
    // Here the vacation-in-payroll base enters the RAT base once, 2000 + 10 = 2010, unlike the
    // per-employee header, which counts it twice.
    EXPECT_EQ(Linhas("select BDCODCOL, BDORDEM, BDBINSSFTPR, BDBRATAPOFTPR, BDBFGTSFEFTPR, BDBASEIRBRUTARED, "
                     "BDVALOR13RED from QRHF_EMP_TFOLTOM_PREV_RESC order by 1, 2"),
              (std::vector<std::string>{"2|1|2000|2010|30|4770|5", "2|3|2000|2010|30|4770|5"}));
    EXPECT_EQ(Linhas("select BDORDEM, BDCODVER, BDVALVFTPR from QRHF_EMP_TVERBAFT_PREV_RESC order by 1, 2"),
              (std::vector<std::string>{"1|1|4620", "1|7|150", "3|1|4620", "3|7|150"}));
    // Employee 2 has no per-employee header: the two storages exclude each other within one run.
    EXPECT_EQ(Linhas("select BDCODCOL from QRHF_EMP_TFOLHANORMAL_PREV_RESC"), (std::vector<std::string>{"1"}));
    // The shares read together: items and bases summed over the shares, the gross IR once.
    std::unique_ptr<TVERBAFN_PREV_RESCMGR> v(TVERBAFN_PREV_RESCMGR::CreateMgr(nullptr));
    // With two equal shares, item 1 gives 2 x 4620 = 9240 and the INSS base 2 x 2000 = 4000. The
    // reference has sum 2 and maximum 1, and the gross base stays 4770 because both shares carry
    // the employee's total.
    v->Select_Verbas_CalcInd(1, 2, 202501);
    EXPECT_EQ(LinhasDe(*v, {"BDCODVER", "BDVALV", "BDREFV_SUM", "BDREFV_MAX", "BDBINSS", "BDBASEIRBRUTARED"}),
              (std::vector<std::string>{"1|9240|2|1|4000|4770", "7|300|2|1|4000|4770"}));
    FolhaRealIntocada();
    // A request without a calculated termination (no reason, no dates) is left unprocessed.
    EXPECT_EQ(Linhas("select BDPROCESSADO from QHRF_EMP_CALC_AUTO_PREV_RESC"), (std::vector<std::string>{"FALSE"}));
}

TEST_F(PreviaRescisaoTest, DeletesRequestsByFilterAndThePreviewsLeftWithoutOne) {
    ordens[2] = {1};
    Previa();
    std::unique_ptr<TFOLHANORMAL_PREV_RESCMGR> m(TFOLHANORMAL_PREV_RESCMGR::CreateMgr(nullptr));
    TParCalculoPrevia filtro;
    // No condition at all: refused, nothing deleted; a condition that says more than codes: refused.
    EXPECT_THROW(m->ProcessoExclusao("", "", 202501, "", "", "", "", filtro), EDadosInvalidos);
    EXPECT_THROW(m->ProcessoExclusao("BDCODEMP = 1 or 1 = 1", "", 202501, "", "", "", "", filtro), EDadosInvalidos);
    // The notice date is text as well, and anything beyond a date is refused.
    EXPECT_THROW(m->ProcessoExclusao("", "", 202501, "2025-01-02' or ''='", "", "", "", filtro), EDadosInvalidos);
    EXPECT_EQ(Conta("select count(*) from QRH_EMP_TRESCISAO_PREVIA"), 2);
    // A notice date or a reason that matches no request deletes nothing.
    m->ProcessoExclusao("BDCODEMP = 1", "", 202501, "2025-01-03", "", "", "", filtro);
    // The same filter object is reused from here on, so each value set stays in force for the
    // later calls.
    filtro.wCodigoRescisao = 9;
    m->ProcessoExclusao("BDCODEMP = 1", "", 202501, "", "", "", "", filtro);
    EXPECT_EQ(Conta("select count(*) from QRH_EMP_TRESCISAO_PREVIA"), 2);
    filtro.wCodigoRescisao = 2;
    filtro.wTipoAvisoPrevio = 1;
    // Notice date, reason and notice type together match employee 1's request only. The date is
    // given as day/month/year here, and in year-month-day form above.
    m->ProcessoExclusao("BDCODEMP = 1", "", 202501, "02/01/2025", "", "", "", filtro);
    EXPECT_EQ(Linhas("select BDCODCOL from QRH_EMP_TRESCISAO_PREVIA"), (std::vector<std::string>{"2"}));
    // Employee 1 was the only one with per-employee rows, so both tables end up empty once its
    // request is gone.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL_PREV_RESC"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN_PREV_RESC"), 0);

    // The taker storage: the notice date as YYYYMMDD.
    std::unique_ptr<TFolhaTomado_Prev_RescMGR> t(TFolhaTomado_Prev_RescMGR::CreateMgr(nullptr));
    // A fresh filter is needed: the earlier one still holds reason 2 and notice type 1, while
    // employee 2's request has 3 and 2.
    TParCalculoPrevia semFiltro;
    // One day after employee 2's notice of 10 January, so nothing matches and the share stays. The
    // next call, with the exact day, removes the request, the share header and its items.
    t->ProcessoExclusao("", "BDCODCOL = 2", 20250111, 0, "", "", "", semFiltro);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLTOM_PREV_RESC"), 1);
    t->ProcessoExclusao("", "BDCODCOL = 2", 20250110, 0, "", "", "", semFiltro);
    EXPECT_EQ(Conta("select count(*) from QRH_EMP_TRESCISAO_PREVIA"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLTOM_PREV_RESC"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFT_PREV_RESC"), 0);
}

} // namespace
} // namespace folha::test
