// The SEFIP export manager: creation, the host's entry and the driver (company selection, the 13th
// salary's cost sharing, GPS compensations, the gate and the worker loop).
#include "returns/uExportacaoSefipDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uRateioCalculo13.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uEXPORTACAOIMPOSTOSMGR.h"
#include "platform/ombrel/uExpSefipMGR.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "returns/uControlRegistroGeral.h"
#include "returns/uSociosMGR.h"

#include <algorithm>
#include <cstdlib>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

// The comparison is by content and exact: case and blanks count, so callers trim first. An empty
// list gives false.
bool Em(const std::string &prValor, std::initializer_list<const char *> prLista) {
    return std::any_of(prLista.begin(), prLista.end(), [&](const char *c) { return prValor == c; });
}

bool EmInt(int prValor, std::initializer_list<int> prLista) {
    return std::find(prLista.begin(), prLista.end(), prValor) != prLista.end();
}

// Null counts as false. The text is trimmed and upper-cased before the test, so " true " passes,
// while values such as "1" or "S" do not.
bool Verdadeiro(const TField &f) { return !f.IsNull() && UpperCase(Trim(f.AsString())) == "TRUE"; }

} // namespace

TExportacaoSefipDBMGR::TExportacaoSefipDBMGR(TComponent *prOwner)
    : TIntegracao_Empresa_Colaborador_Folha_DBMGR(prOwner, "dmRHConsulta", "tbExpSefip", "QRHF_BASE_TEMP_EXPSEFIP") {}

TExportacaoSefipDBMGR::~TExportacaoSefipDBMGR() { LiberaDataSets(); }

// The one place where the manager is put together. Inicializa runs on the finished object, then
// the helper managers are created with this manager as their owner. A manager made by the
// constructor alone lacks these helpers, and pExportaSefip uses FDAOExpSefip, FDAOExpSefipCol and
// FDAOExpSefipMov without testing them.
TExportacaoSefipDBMGR *TExportacaoSefipDBMGR::CreateMgr(TComponent *prOwner) {
    auto *m = new TExportacaoSefipDBMGR(prOwner);
    m->Inicializa();
    // The null is what makes GetObjBloqueioExpSefip build the gate on first use.
    m->FObjBloqueioExpSefip = nullptr;
    m->FDAOMVinc = TRHF_COLCON_MVINCMGR::CreateMgr(m, false);
    m->FTerc_MVincDAO = TSQLMGR::CreateMgr(m);
    m->FDAOSefipMovimentacaoCol = TSQLMGR::CreateMgr(m);
    m->FSocioDAO = TSociosMGR::CreateMgr(m);
    m->FDAOExpSefip = TExpSefipMGR::CreateMgr(m);
    m->FDAOExpSefipCol = TExpSefip_ColMGR::CreateMgr(m);
    m->FDAOExpSefipMov = TExpSefip_MovMGR::CreateMgr(m);
    return m;
}

// Brings every filter back to "not informed". The pointers refer to controls that the host must
// assign afterwards. Most are tested for null where they are read, but FReferencia must be set
// before an export, because the worker loop reads it directly.
bool TExportacaoSefipDBMGR::Inicializa() {
    TIntegracao_Empresa_Colaborador_Folha_DBMGR::Inicializa();
    FProcesso.clear();
    FAnoProcesso = FVara = FInicioProcesso = FFimProcesso = 0;
    // Inicializa can run again on the same manager. The calculator is kept in that case, so a
    // second one is not created over it.
    if (!FCalcGPS)
        FCalcGPS = new TCalculoGPS(this, true);
    FListaPBM.clear();
    FListaAC.clear();
    FReferencia = FPagFGTS = FPagINSS = FRefPagamento = FRefIni = FRefFim = nullptr;
    FModalidade = FTipo = FDeposito = FIndRecINSS = nullptr;
    FCodigoRecolhimento = nullptr;
    F13Sal = FRespEmpresa = nullptr;
    FCodImp = nullptr;
    FContador = nullptr;
    FTipoFC = nullptr;
    FArqPorEmpresas = nullptr;
    FStatus = nullptr;
    FCodRec = FCodFpas = FCodGps = 0;
    FCodCnae.clear(), FSimples.clear(), FCodTerc.clear(), FAnexoIV.clear(), FModalidadeS.clear();
    FPercRat = Currency();
    FListaEmpresasNovo.clear();
    return true;
}

// Created at the first request and kept. pExportaSefip and pLoopTrabalhadores must get the same
// object, because the loop asks about the blocks that Avalia worked out earlier.
TObjBloqueioExpSefip *TExportacaoSefipDBMGR::GetObjBloqueioExpSefip() {
    if (!FObjBloqueioExpSefip)
        FObjBloqueioExpSefip = new TObjBloqueioExpSefip(this);
    return FObjBloqueioExpSefip;
}

// The 13th salary is always worked under month 12 of the chosen year: 202405 becomes 202405 / 100
// * 100 + 12 = 202412. Without a reference control the month is 0, or 12 for the 13th salary.
int TExportacaoSefipDBMGR::GetReferencia() const {
    const int ref = FReferencia ? FReferencia->AnoMes() : 0;
    return DecimoTerceiro() ? ref / 100 * 100 + 12 : ref;
}

// Item 0 of the type is the normal payroll. The 13th salary wins over the type, so it is not
// treated as complementary whatever item is selected.
bool TExportacaoSefipDBMGR::fFolhaComplementar() const { return !DecimoTerceiro() && FTipo && FTipo->ItemIndex != 0; }

// An absent control gives an empty text, which pSelecionaEmpresas takes as "no company typed" and
// replaces with its own filter.
std::string TExportacaoSefipDBMGR::Condicao(const TEdit_Codigo_Search_JOV *prEdit, const std::string &prCampo) {
    return prEdit ? prEdit->GetSQLMultiSelectString(prCampo) : "";
}

// Returns the first selected accountant only. Zero means none was chosen, and the worker loop then
// falls back to the accountant of the company.
int TExportacaoSefipDBMGR::ContadorInformado() const {
    return FContador && !FContador->Selecao().empty() ? FContador->Selecao().front() : 0;
}

// Progress is a percentage, since the maximum is fixed at 100. Without a status window the call
// does nothing, so callers need no test of their own.
void TExportacaoSefipDBMGR::Status(const std::string &prTexto, int prProgresso) {
    if (!FStatus)
        return;
    FStatus->SetLabelPrincipal(prTexto);
    FStatus->SetMaximoPrincipal(100);
    FStatus->SetPosicaoPrincipal(prProgresso);
}

// Keeps one entry per company and updates it on later calls. A company enters as not exported with
// a reason. When the worker loop calls again with an empty name, true and an empty reason, the
// name stays and the reason is cleared. An empty reason on a company that is not exported leaves
// the earlier reason in place.
void TExportacaoSefipDBMGR::Empresa(int prCodEmp, const std::string &prNome, bool prExportada,
                                    const std::string &prMotivo) {
    auto e = std::find_if(FEmpresasSefip.begin(), FEmpresasSefip.end(),
                          [&](const TEmpresaSefip &x) { return x.Empresa == prCodEmp; });
    if (e == FEmpresasSefip.end()) {
        FEmpresasSefip.push_back({prCodEmp, prNome, prExportada, prMotivo});
        return;
    }
    if (!prNome.empty())
        e->Nome = prNome;
    e->Exportada = prExportada;
    if (!prMotivo.empty() || prExportada)
        e->Motivo = prMotivo;
}

// The cleaning hangs on a local object, so its destructor also runs when pExportaSefip returns
// early or throws, as pRateio13 does when the sharing cannot be saved.
void TExportacaoSefipDBMGR::getExportacao() {
    // The lists and the base query of the record writers live for one export, whatever ends it.
    struct Lista {
        TExportacaoSefipDBMGR &m;
        explicit Lista(TExportacaoSefipDBMGR &prMgr) : m(prMgr) {
            Limpa();
            m.wDaoLiminar = std::make_unique<TSQLMGR>(nullptr);
        }
        ~Lista() {
            Limpa();
            m.wDaoLiminar.reset();
        }
        void Limpa() {
            m.FListaSalvaLiminar.clear();
            m.FListaReg14.clear();
            m.FListaEmpCompAC150.clear();
            m.FListaEmpCompPBM150.clear();
        }
    } listas(*this);
    pExportaSefip();
}

// True when the worker has BDCONTRCOL equal to 1 and at least one situation row with motive Q1.
// Missing datasets, an unknown worker, a null field or an absent BDMOTIVO column all give false,
// so the caller needs no checks.
bool TExportacaoSefipDBMGR::ContribuinteComMaternidade(int prCodEmp, int prCodCol) {
    if (!FClientColaboradores ||
        !FClientColaboradores->SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}) ||
        FClientColaboradores->FN("BDCONTRCOL").IsNull() || FClientColaboradores->FN("BDCONTRCOL").AsInteger() != 1)
        return false;
    bool maternidade = false;
    if (!FClientSituacao || FClientSituacao->FindField("BDMOTIVO") < 0)
        return false;
    // The flag is accumulated with "or", so a later row with another motive does not undo a Q1
    // already found.
    ParaCadaLinhaDoColaborador(FClientSituacao, prCodEmp, prCodCol, [&](TDAOFactory &s) {
        maternidade = maternidade || Trim(s.FN("BDMOTIVO").AsString()) == "Q1";
    });
    return maternidade;
}

// --- the driver -------------------------------------------------------------------------------------

void TExportacaoSefipDBMGR::pSelecionaEmpresas() {
    // Fills FListaEmpresasNovo with the companies to export and FEmpresasSefip with the outcome of
    // each company seen. Sharing the 13th salary, the next step of the driver, works from that
    // first list.
    std::string condicao = Condicao(FCodEmp, "EMP.BDCODEMP");
    // Typing the companies overrides two exclusions below: inactive companies and those under
    // federal framework 4. Without typing, both are skipped with a message.
    const bool digitada = ValorInformado(FCodEmp);
    if (!condicao.empty())
        condicao = " where " + condicao;
    else
        condicao = " where COALESCE(EMPR.BDSITEMP, 'FALSE') = 'FALSE'";
    TSQLMGR empresas(nullptr);
    // The competence is given to the query object before its statement. FInicioProcesso, when
    // filled, takes the place of the chosen reference.
    empresas.SetCompentencia(FInicioProcesso == 0 ? GetReferencia() : FInicioProcesso);
    empresas.CommandText(
        "select EMP.BDCODEMP, COALESCE(EMP.BDCODMATRIZ,0) BDCODMATRIZ, COALESCE(EMPSEFIP.BDCETRTALIZAEMP,0) "
        "BDCETRTALIZAEMP, EMPR.BDSITEMP, COALESCE(EMPR.BDNOMEMP, EMP.BDNOMEMP) BDNOMEMP, ENQ.BDCODENQFED from "
        "TEMPRESAS EMP left outer join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = EMP.BDCODEMP) left outer join "
        "VW_TENQFED ENQ on (ENQ.BDCODEMP = EMP.BDCODEMP) left outer join VW_QRHF_BASE_TEMPSEFIP EMPSEFIP on "
        "(EMPSEFIP.BDCODEMP = EMP.BDCODEMP) " +
        condicao + " order by EMP.BDCODEMP");
    // Inactive companies are left out by the statement unless typed; say so for each of them too.
    if (!digitada) {
        // The inner join leaves out companies with no row in VW_TEMPRESAS_REF. The main statement
        // treats those as active through its COALESCE, so they must not be announced as inactive
        // here.
        TSQLMGR inativas(nullptr);
        inativas.CommandText("select EMP.BDCODEMP, COALESCE(EMPR.BDNOMEMP, EMP.BDNOMEMP) BDNOMEMP from TEMPRESAS EMP "
                             "join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = EMP.BDCODEMP) where EMPR.BDSITEMP = "
                             "'TRUE' order by EMP.BDCODEMP");
        for (inativas.First(); !inativas.Eof(); inativas.Next()) {
            const std::string texto = "Empresa " + S(inativas.FN("BDCODEMP").AsInteger()) + " - " +
                                      inativas.FN("BDNOMEMP").AsString() + " não foi exportada por estar inativa";
            FInconsistencias_JOV->Add_Informativo(texto);
            Empresa(inativas.FN("BDCODEMP").AsInteger(), inativas.FN("BDNOMEMP").AsString(), false,
                    "não foi exportada por estar inativa");
        }
    }
    for (empresas.First(); !empresas.Eof(); empresas.Next()) {
        const int cod = empresas.FN("BDCODEMP").AsInteger();
        const std::string nome = empresas.FN("BDNOMEMP").AsString();
        const std::string prefixo = "Empresa " + S(cod) + " - " + nome;
        // A typed inactive company only gets a notice and goes on to the next test.
        if (Verdadeiro(empresas.FN("BDSITEMP"))) {
            if (!digitada) {
                FInconsistencias_JOV->Add_Informativo(prefixo + " não foi exportada por estar inativa");
                Empresa(cod, nome, false, "não foi exportada por estar inativa");
                continue;
            }
            FInconsistencias_JOV->Add_Informativo(prefixo + " está inativa");
        }
        // Framework 4 is the MEI case named in the message. A null framework is not excluded.
        if (!empresas.FN("BDCODENQFED").IsNull() && empresas.FN("BDCODENQFED").AsInteger() == 4 && !digitada) {
            FInconsistencias_JOV->Add_Informativo(
                prefixo + " não foi exportada. A partir da competência JANEIRO/2022, o recolhimento do FGTS Mensal do "
                          "MEI ocorrerá juntamente com o recolhimento do INSS (Contribuição Previdenciária) pela guia "
                          "DAE, sendo essa gerada após o fechamento da folha no eSocial.");
            Empresa(cod, nome, false, "MEI: o FGTS mensal é recolhido pela guia DAE do eSocial");
            continue;
        }
        // The company starts as not exported, with the reason that holds if no worker row is ever
        // written for it. The worker loop replaces this state when it finishes a row of the
        // company.
        FListaEmpresasNovo.insert(S(cod));
        Empresa(cod, nome, false, "sem trabalhadores na competência");
    }
    // Runs only after the list is complete, because it looks up head offices in it, and a head
    // office can have a higher code than its branch.
    pCentralizacao(empresas);
}

// Reads the same rows a second time. A company with setting 1 centralizes and brings in its
// branches, even when they were not typed. A company with setting 2 is centralized and only causes
// a message when its head office is not in the export or is not configured.
void TExportacaoSefipDBMGR::pCentralizacao(TSQLMGR &prEmpresas) {
    for (prEmpresas.First(); !prEmpresas.Eof(); prEmpresas.Next()) {
        const int cod = prEmpresas.FN("BDCODEMP").AsInteger();
        const int ajuste = prEmpresas.FN("BDCETRTALIZAEMP").AsInteger();
        if (ajuste == 1) {
            TSQLMGR filiais(nullptr);
            // The last condition drops the head office itself, whose own BDCODMATRIZ may hold its
            // own code.
            filiais.CommandText("select EMP.BDCODEMP, COALESCE(EMPSEFIP.BDCETRTALIZAEMP,0) BDCETRTALIZAEMP, "
                                "EMPR.BDSITEMP, COALESCE(EMPR.BDNOMEMP, EMP.BDNOMEMP) BDNOMEMP from TEMPRESAS EMP left "
                                "outer join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = EMP.BDCODEMP) left outer join "
                                "VW_QRHF_BASE_TEMPSEFIP EMPSEFIP on (EMPSEFIP.BDCODEMP = EMP.BDCODEMP) where "
                                "EMP.BDCODMATRIZ = " +
                                S(cod) + " and EMP.BDCODEMP <> " + S(cod));
            bool centralizadas = false;
            for (filiais.First(); !filiais.Eof(); filiais.Next()) {
                const int filial = filiais.FN("BDCODEMP").AsInteger();
                if (Verdadeiro(filiais.FN("BDSITEMP"))) {
                    FInconsistencias_JOV->Add_Informativo("Empresa " + S(filial) + " - " +
                                                          filiais.FN("BDNOMEMP").AsString() +
                                                          " não foi exportada por estar inativa");
                    Empresa(filial, filiais.FN("BDNOMEMP").AsString(), false, "não foi exportada por estar inativa");
                    continue;
                }
                // Only branches marked 2 are brought in. Other active branches are left alone, and
                // if none is marked, the head office gets the warning below.
                if (filiais.FN("BDCETRTALIZAEMP").AsInteger() == 2) {
                    centralizadas = true;
                    // A branch already in the list keeps its entry. The insert result tells the
                    // two cases apart, so Empresa is called only for a newly added one.
                    if (FListaEmpresasNovo.insert(S(filial)).second)
                        Empresa(filial, filiais.FN("BDNOMEMP").AsString(), false, "sem trabalhadores na competência");
                }
            }
            if (!centralizadas)
                FInconsistencias_JOV->Add_Atencao("Empresa: " + S(cod) +
                                                  ". Empresa centralizadora sem empresas centralizadas configuradas");
        } else if (ajuste == 2) {
            // Three cases: head office 0 means none is configured and gives a notice; another
            // company missing from the list gives a warning; a head office that is in the list, or
            // is the company itself, gives no message.
            const int matriz = prEmpresas.FN("BDCODMATRIZ").AsInteger();
            if (matriz != 0 && matriz != cod && !FListaEmpresasNovo.count(S(matriz)))
                FInconsistencias_JOV->Add_Atencao("Empresa: " + S(cod) +
                                                  " está configurada como centralizada e deve ser exportada com a "
                                                  "empresa matriz");
            else if (matriz == 0)
                FInconsistencias_JOV->Add_Informativo("Empresa: " + S(cod) +
                                                      ". Empresa centralizada sem empresa centralizadora configurada");
        }
    }
}

// Recalculates the saved sharing of the 13th salary for the chosen companies and workers, gathers
// all changes in one script and saves them. With no worker control the worker list stays empty.
void TExportacaoSefipDBMGR::pRateio13() {
    std::vector<int> empresas, colaboradores;
    for (const std::string &e : FListaEmpresasNovo)
        empresas.push_back(std::stoi(e));
    if (FCodCol)
        colaboradores = FCodCol->Selecao();
    const int ref = GetReferencia();
    TRateioCalculo13 rateio;
    TListaScript script;
    rateio.RecalculaGravados(empresas, colaboradores, ref, script);
    // December also redoes the months before it. For 202412 the first call handles 202412 and the
    // loop handles 202401 to 202411; for 202405 only that month is recalculated.
    if (ref % 100 == 12)
        for (int mes = 1; mes <= 11; ++mes)
            rateio.RecalculaGravados(empresas, colaboradores, ref / 100 * 100 + mes, script);
    // The shares of every month go in one transaction: a stop leaves the old sharing or the new one.
    if (script.Count() > 0) {
        // An error is thrown, not just logged, so the export stops before pTotaliza runs.
        const std::string erro = TDAOFactory::Executa_Script(std::move(script));
        if (!erro.empty())
            throw EDadosInvalidos("O rateio do 13º salário não pôde ser gravado: " + erro);
    }
}

// Runs the GPS calculation for the given companies and keeps up to three results: FClientGPS on
// each call, FClientGPSC13 for a December reference when prDezembroPBM is set, and FClientGPSComp
// for a complementary payroll whose collection code is not 650. The calculator is shared between
// calls, so its settings are assigned again here.
void TExportacaoSefipDBMGR::pCalculoGPS(const std::vector<int> &prEmpresas, bool prDezembroPBM) {
    std::string lista;
    for (int e : prEmpresas)
        lista += (lista.empty() ? "" : ",") + S(e);
    FCalcGPS->Previa = false;
    // Companies 3 and 7 give "colcon.bdcodemp in (3,7)". An empty list gives an empty condition.
    FCalcGPS->CondicaoEmpresa = lista.empty() ? "" : "colcon.bdcodemp in (" + lista + ")";
    FCalcGPS->EditColaborador = FCodCol;
    FCalcGPS->EditReferencia = FReferencia;
    FCalcGPS->ReferenciaPagamento = 0;
    const bool complementar = fFolhaComplementar();
    const int refPag = FRefPagamento ? FRefPagamento->AnoMes() : 0;
    // The 13th salary is tested first and uses type 2. A complementary payroll with code 650 uses
    // type 1 and its payment month. A complementary payroll with another code starts here with
    // type 0 and gets its type 1 calculation in a separate run below.
    if (DecimoTerceiro())
        FCalcGPS->TipoGPS = 2;
    else if (complementar && FCodRec == 650) {
        FCalcGPS->TipoGPS = 1;
        FCalcGPS->ReferenciaPagamento = refPag;
    } else
        FCalcGPS->TipoGPS = 0;
    // Keeps only the rows whose BDTIPOREG is 0 and leaves the cursor at the start. Next is called
    // only for a kept row, because after Delete the cursor is already on the following one;
    // advancing as well would skip a row unchecked.
    const auto semOutrosRegistros = [](TSQLMGR *d) {
        if (!d)
            return;
        for (d->First(); !d->Eof();)
            if (d->FN("BDTIPOREG").AsInteger() != 0)
                d->Delete();
            else
                d->Next();
        d->First();
    };
    delete FClientGPS;
    // The result belongs to this manager, which is why the previous one is deleted first and
    // LiberaDataSets deletes the last one.
    FClientGPS = FCalcGPS->ExecutaCalcGps(nullptr, true, false);
    delete FClientGPSComp;
    FClientGPSComp = nullptr;
    if (prDezembroPBM) {
        delete FClientGPSC13;
        FClientGPSC13 = nullptr;
        // This extra result exists only for a December reference of the normal export. In every
        // other case the pointer stays null, so users of it must test it.
        if (!DecimoTerceiro() && FReferencia && FReferencia->Date().Month() == 12) {
            FCalcGPS->TipoGPS = 3;
            FCalcGPS->FiltroTipoCalculo = 5;
            FClientGPSC13 = FCalcGPS->ExecutaCalcGps(nullptr, true, false);
            semOutrosRegistros(FClientGPSC13);
        }
    }
    // Second run for the complementary payroll, limited to its payment month. Both filters go back
    // to 0 afterwards, because the calculator is used again and they would otherwise narrow the
    // next calculation.
    if (complementar && FCodRec != 650) {
        FCalcGPS->FiltroRefPagamento = refPag;
        FCalcGPS->FiltroTipoCalculo = 7;
        FCalcGPS->ZeraPBMSefipFolhaComplementar();
        FCalcGPS->TipoGPS = 1;
        FCalcGPS->ReferenciaPagamento = refPag;
        FClientGPSComp = FCalcGPS->ExecutaCalcGps(nullptr, true, false);
        FCalcGPS->FiltroRefPagamento = 0;
        FCalcGPS->FiltroTipoCalculo = 0;
        semOutrosRegistros(FClientGPSComp);
    }
    semOutrosRegistros(FClientGPS);
}

// Runs the whole export, and the order matters: select companies, save the 13th salary's sharing,
// total, load the supporting data, calculate GPS, evaluate the gate, go through the workers and
// finally write files and reports. Each step reads what the earlier ones left in the members of
// the manager.
void TExportacaoSefipDBMGR::pExportaSefip() {
    // Without a message list from the host, the manager's own is used, so the later steps can add
    // messages without testing the pointer.
    if (!FInconsistencias_JOV)
        FInconsistencias_JOV = &FInconsistenciasProprias;
    // Datasets and lists of an earlier export are dropped first; otherwise a second run on the
    // same manager would add its rows and messages to the old ones.
    LiberaDataSets();
    FListaEmpresasNovo.clear();
    FLinhasGeradas.clear();
    FLinhasNaoGeradas.clear();
    FEmpresasSefip.clear();
    FLinhasTotalizadas = 0;
    FTransferencias.clear();
    FOrdemExportacao = 0;
    FFalhasGravacao.clear();
    FArqGerados = FArqNaoGerados = nullptr;
    for (TExpSefipTabela *t : std::initializer_list<TExpSefipTabela *>{FDAOExpSefip, FDAOExpSefipCol, FDAOExpSefipMov})
        t->Limpa();
    std::unique_ptr<TEXPORTACAOIMPOSTOSMGR> impostos(TEXPORTACAOIMPOSTOSMGR::CreateMGR(nullptr, true));
    // FExpImpostos only borrows the object; the local pointer owns it until this method ends.
    FExpImpostos = impostos.get();
    SetCompentencia(GetReferencia());

    pSelecionaEmpresas();
    // With no company left there is nothing to total. FEmpresasSefip still holds the reason for
    // each company that was left out.
    if (FListaEmpresasNovo.empty())
        return;
    // The sharing must be saved before the totals are built by pTotaliza.
    pRateio13();

    // Has to leave FClientSefip filled in, since the next line and the worker loop use it without
    // a test.
    pTotaliza();
    FClientSefip->First();
    FClientEmpresasContador = nullptr;

    Status("Carregando dados para exportação!", 50);
    // Has to create FClientEmpresasContador, which was set to null above and is indexed right
    // after. The index on BDCODEMP serves the search made for each worker row.
    pCarregaDados();
    FClientEmpresasContador->SetIndexFieldNames("BDCODEMP");

    if (FAC) {
        Status("Calculando valores de Atividades Concomitantes (AC)!", 75);
        pCalculoGPS(FListaAC, false);
    }
    if (FPBM) {
        Status("Calculando valores do Plano Brasil Maior (PBM)!", 75);
        pCalculoGPS(FListaPBM, true);
    }

    // Two separate registers are kept: one for lines that are exported and one for lines held back
    // by the gate. The raw pointers used by the record writers stay valid while these owners live,
    // which is beyond the end of this method.
    FArqGeradosDono = std::make_unique<TControlRegistroGeral>(nullptr);
    FArqNaoGeradosDono = std::make_unique<TControlRegistroGeral>(nullptr);
    FArqGerados = FArqGeradosDono.get();
    FArqNaoGerados = FArqNaoGeradosDono.get();
    FListaTomadorDados.clear();
    FListaTomadorEmpresa.clear();
    Status("Gerando registro para exportação!", 85);
    // The gate looks at the whole dataset before the loop begins, because the loop only asks for
    // results by key.
    GetObjBloqueioExpSefip()->Avalia(*FClientSefip);
    pLoopTrabalhadores();
    FClientExportacao->SetIndexFieldNames(iExportacao);
    // With FGeraArquivo off, the worker lines and the totals in the datasets are still produced,
    // but no register is filled, no file is written and no report is saved.
    if (FGeraArquivo) {
        pGravaExportacaoImp(FArqGerados);
        pGravaExportacaoImp(FArqNaoGerados);
        GravaInfRDE();
        GravaInfRDT();
        Status("Gravando os arquivos exportados!", 97);
        // The number returned identifies the export in the report rows. File failures are reported
        // as errors and do not stop GravaRelatorios by themselves; only a number of 0 does.
        FOrdemExportacao = FArqGerados->GravarArquivos(FFalhasGravacao);
        for (const std::string &f : FFalhasGravacao)
            FInconsistencias_JOV->Add_Erro(f);
        GravaRelatorios();
    }
    // The object is destroyed when this method returns, so the member must not keep pointing to
    // it.
    FExpImpostos = nullptr;
}

// Saves the tax guides and the three report tables under the export number. Zero means there is no
// number to tie the rows to, so nothing is saved.
void TExportacaoSefipDBMGR::GravaRelatorios() {
    if (FOrdemExportacao == 0)
        return;
    // The guides and the report rows of the export go in one transaction: all of them or none.
    TListaScript script;
    FExpImpostos->GetScript(script, FOrdemExportacao);
    for (const TExpSefipTabela *t :
         std::initializer_list<const TExpSefipTabela *>{FDAOExpSefip, FDAOExpSefipCol, FDAOExpSefipMov})
        t->GetScript(script, FOrdemExportacao);
    // Unlike the sharing of the 13th salary, a failure here is only reported: the step that writes
    // the files has already run and is not undone by it.
    const std::string erro = TDAOFactory::Executa_Script(std::move(script));
    if (!erro.empty())
        FInconsistencias_JOV->Add_Erro("Não foi possível gravar os relatórios da exportação SEFIP " +
                                       S(FOrdemExportacao) + ": " + erro);
}

// Settles the one-character modality of the current row in FModalidadeS. The worker's own value
// comes first, then the first character of the item chosen on screen, then the rules below. It
// needs FClientSefip on the row and FCodFpas already loaded for it.
void TExportacaoSefipDBMGR::pModalidade() {
    std::string modalidade =
        FClientSefip->FN("BDMODALIDADE").IsNull() ? "" : FClientSefip->FN("BDMODALIDADE").AsString();
    const bool temModalidade0 = FClientSefip->FN("BDTEMMODALIDADE0").AsBoolean();
    // Only items after the first count as a choice on screen: an item whose text starts with "1"
    // gives "1", while item 0 or no selection gives a blank.
    if (Trim(modalidade).empty())
        modalidade = FModalidade && FModalidade->ItemIndex > 0 && !FModalidade->Text().empty()
                         ? FModalidade->Text().substr(0, 1)
                         : " ";
    // The rules apply only while the modality is still blank and the row is not flagged with
    // BDTEMMODALIDADE0. A flagged row keeps the blank.
    if (Trim(modalidade).empty() && !temModalidade0) {
        const Currency base =
            FClientSefip->FN("BDBASEFGTSFOL").AsCurrency() + FClientSefip->FN("BDBASEFGTS13").AsCurrency();
        const int grrf = FClientSefip->FN("BDGRRFPRES").AsInteger();
        const int anoMesResc = FClientSefip->FN("BDANOMESRESC").AsInteger();
        const int ref = FReferencia->AnoMes();
        const bool mesAnterior = Verdadeiro(FClientSefip->FN("BDCALCFGTSMESANT"));
        const int codCol = FClientSefip->FN("BDCODCOL").AsInteger();
        // A row with no positive FGTS base, counting the payroll and the 13th salary together,
        // gets modality 1 before termination or maternity is looked at.
        if (base <= Currency())
            modalidade = "1";
        else if (grrf == 2 && FCodFpas != 868 && anoMesResc == ref)
            modalidade = "1";
        else if (grrf == 2 && FCodFpas != 868 && mesAnterior && anoMesResc % 100 != 13 && anoMesResc > 0 &&
                 IncReferencia(anoMesResc, 1) == ref)
            modalidade = "1";
        else if ((grrf != 2 || FCodFpas == 868) && FCodFpas != 868 &&
                 ContribuinteComMaternidade(FClientSefip->FN("BDCODEMP").AsInteger(), codCol))
            modalidade = "1";
    }
    // The result is exactly one character, with a blank in place of an empty text, because it is
    // later compared with "9" and passed on as part of the file's key.
    FModalidadeS = modalidade.empty() ? " " : modalidade.substr(0, 1);
}

// Goes through the totalled rows, loads the company or taker data for each, applies the reasons
// for skipping, accumulates the FGTS bases and passes a finished line to pTrabalhadorExportado.
// The skips come before the sums, so a skipped row adds nothing to the bases of its company or
// worker.
void TExportacaoSefipDBMGR::pLoopTrabalhadores() {
    TObjBloqueioExpSefip &gate = *GetObjBloqueioExpSefip();
    bool exporta = true;
    // Holds the companies already told about a paid tax, so the notice appears once per company
    // and not once per worker.
    std::set<int> avisadasBaixa;
    // This is the month as chosen, not the month 12 that GetReferencia gives for the 13th salary.
    const int ref = FReferencia->AnoMes();
    const int refPag = FRefPagamento ? FRefPagamento->AnoMes() : 0;
    const int total = FClientSefip->RecordCount();
    int linha = 0;
    for (FClientSefip->First(); !FClientSefip->Eof(); FClientSefip->Next()) {
        ++linha;
        const int emp = FClientSefip->FN("BDCODEMP").AsInteger();
        const int codCol = FClientSefip->FN("BDCODCOL").AsInteger();
        const int refFolha = FClientSefip->FN("BDREFFOLHA").IsNull() ? 0 : FClientSefip->FN("BDREFFOLHA").AsInteger();
        // The key joins company, worker and payroll month with dots, for example "12.345.202405".
        // A null payroll month becomes 0 in the key.
        if (const TObjEmpresaBloqueada *b = gate.Bloqueada(S(emp) + "." + S(codCol) + "." + S(refFolha))) {
            gate.MensagemRetorno = b->FMensagemRetorno;
            exporta = false;
        }
        // The window is refreshed on every sixth row and on the last one, so short runs still end
        // on the full count.
        if (linha % 6 == 0 || linha == total) {
            if (FStatus) {
                FStatus->SetMaximoSecundario(total);
                FStatus->SetPosicaoSecundario(linha);
            }
            // This phase takes the range from 85 to 95: row 50 of 100 gives 85 + 50 * 10 / 100 =
            // 90. File writing then continues at 97.
            Status("Gerando registro para exportação!", 85 + linha * 10 / std::max(total, 1));
        }
        // A company whose tax already has a payment date is left out row by row, before any value
        // is accumulated.
        if (FExpImpostos->ImpostoJaPossuiBaixa(FCodImp ? FCodImp->BDCODIMP : 0, emp, ref, refPag,
                                               FTipo ? FTipo->ItemIndex : 0)) {
            if (avisadasBaixa.insert(emp).second)
                FInconsistencias_JOV->Add_Informativo("Este imposto já possui data de baixa de pagamento informada!");
            continue;
        }
        // A company without an entry in this dataset has no collection code to work with, so its
        // rows are passed over.
        if (!FClientEmpresasContador->SearchKey("BDCODEMP", {Variant(emp)}))
            continue;
        FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
        // These values sit in members because pModalidade, pTomadorDaLinha and pArquivoDaLinha
        // read them. They must be loaded again on every row: the previous row may have replaced
        // them with the data of its taker.
        FCodRec = FClientEmpresasContador->FN("BDCODREC").AsInteger();
        FCodCnae = FClientEmpresas->FN("BDCODCNAE").AsString();
        FPercRat = FClientEmpresas->FN("BDTAXACNAE").AsCurrency();
        FSimples = FClientEmpresas->FN("BDSIMPLESGPS").AsString();
        FCodFpas = FClientEmpresas->FN("BDCODFPAS").IsNull() ? 0 : FClientEmpresas->FN("BDCODFPAS").AsInteger();
        FCodTerc = FClientEmpresas->FN("BDCODTERC").AsString();
        FCodGps = FClientEmpresas->FN("BDCODGPS").IsNull()
                      ? 0
                      : std::atoi(FClientEmpresas->FN("BDCODGPS").AsString().c_str());
        FAnexoIV = FClientEmpresas->FN("BDANEXOIV").AsString();
        // Takers' own framework (Part of the taker data, with the file) is read when collection code 150/155 has one.
        if (FCodRec == 150 || FCodRec == 155)
            pTomadorDaLinha(emp, FClientSefip->FN("BDCODCENTRO").AsInteger(),
                            FClientSefip->FN("BDCODTPCC").AsInteger());
        // The accountant: the one typed, else the company's, kept for the rest of the run.
        int contador = ContadorInformado();
        // Only the company's accountant is checked. If the code or the name is missing, the row is
        // dropped with an error.
        if (contador == 0) {
            contador = FClientEmpresasContador->FN("BDCODCONT").IsNull()
                           ? 0
                           : FClientEmpresasContador->FN("BDCODCONT").AsInteger();
            if (contador == 0 || FClientEmpresasContador->FN("BDNOMECONT").IsNull()) {
                FInconsistencias_JOV->Add_Erro("Contador responsável não encontrado!");
                continue;
            }
            if (FContador)
                FContador->SetSelecao({contador});
        }
        // Domestic employers, FPAS 868, leave this export from October 2015 on. The test comes
        // after the taker data is read, so it uses the FPAS that really applies to the row.
        if (FCodFpas == 868 && ref >= 201510) {
            FInconsistencias_JOV->Add_Atencao("Para empregadores domésticos deve ser emitida a guia de arrecadação "
                                              "única do site do eSocial. Empresa: " +
                                              S(emp) + " - " + FClientEmpresas->FN("BDNOMREDUZEMP").AsString());
            continue;
        }
        pModalidade();
        // Needs the modality just settled: collection codes 650 and 660 do not export modality 9.
        if ((FCodRec == 650 || FCodRec == 660) && FModalidadeS == "9")
            continue;
        // The value 4 marks a self-employed worker. BDCODCOL then holds the code used in
        // FClientAutonomos and not one from FClientColaboradores.
        const int terc = FClientSefip->FN("BDTERC").AsInteger();
        int categoria = FClientSefip->FN("BDCATEGORIA").AsInteger();
        // For the 13th salary the category comes from the worker's register instead of the
        // totalled row. When none is found, category 1 is used, which passes the list below; a
        // self-employed worker with a blank category also produces an error message.
        if (DecimoTerceiro()) {
            bool achou = false;
            if (terc == 4) {
                if (FClientAutonomos && FClientAutonomos->SearchKey("BDCODCOL", {Variant(codCol)})) {
                    achou = !FClientAutonomos->FN("BDCATEGORIA").IsNull() &&
                            !Trim(FClientAutonomos->FN("BDCATEGORIA").AsString()).empty();
                    if (!achou)
                        FInconsistencias_JOV->Add_Erro("[Campo obrigatório] Autônomo: " + S(codCol) + " - " +
                                                       FClientAutonomos->FN("BDNOME").AsString() +
                                                       ". Categoria do autônomo não informada.");
                    else
                        categoria = std::atoi(FClientAutonomos->FN("BDCATEGORIA").AsString().c_str());
                }
            } else if (FClientColaboradores &&
                       FClientColaboradores->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(codCol)})) {
                achou = !FClientColaboradores->FN("BDCATEGORIA").IsNull();
                if (achou)
                    categoria = std::atoi(FClientColaboradores->FN("BDCATEGORIA").AsString().c_str());
            }
            if (!achou)
                categoria = 1;
            if (!EmInt(categoria, {1, 4, 7, 12, 19, 20, 21, 26}))
                continue;
            // A row without an INSS base for the 13th salary has nothing to declare in this
            // export.
            if (FClientSefip->FN("BDBASEINSSCALC13").AsCurrency().IsZero())
                continue;
        }
        const std::string movimento = Trim(FClientSefip->FN("BDMOVRESCSEFIP").AsString());
        // These movement codes take the row's FGTS base down to zero, both in the line and in the
        // sums that follow.
        const bool saida = Em(movimento, {"I1", "I2", "I4", "I5", "L"});
        const Currency baseFGTS =
            saida ? Currency()
                  : FClientSefip->FN("BDBASEFGTSFOL").AsCurrency() + FClientSefip->FN("BDBASEFGTS13").AsCurrency();
        // The sums are split by rate: exactly 2 percent goes to BDBASE2 and every other rate goes
        // to BDBASE8.
        const bool fgts2 = FClientSefip->FN("BDPERCFGTSCOL").AsCurrency() == Currency::FromDouble(2);
        if (FClientValEmpresas->SearchKey("BDCODEMP", {Variant(emp)})) {
            FClientValEmpresas->Edit();
            const char *coluna = fgts2 ? "BDBASE2" : "BDBASE8";
            FClientValEmpresas->FN(coluna) = Variant(FClientValEmpresas->FN(coluna).AsCurrency() + baseFGTS);
            FClientValEmpresas->Post();
        }
        // The same worker can have several rows, so the base is added to what is already there.
        // Self-employed workers are excluded because their code belongs to another register and
        // could match an unrelated employee.
        if (terc != 4 && FClientColaboradores &&
            FClientColaboradores->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(codCol)})) {
            FClientColaboradores->Edit();
            FClientColaboradores->FN("BDBFGTS") = Variant(FClientColaboradores->FN("BDBFGTS").AsCurrency() + baseFGTS);
            FClientColaboradores->Post();
        }
        const int grrf = FClientSefip->FN("BDGRRFPRES").AsInteger();
        const int anoMesResc = FClientSefip->FN("BDANOMESRESC").AsInteger();
        const bool fgtsNaGRRF =
            FCodFpas != 868 && grrf == 2 &&
            ((anoMesResc == ref && saida) || (anoMesResc > 0 && IncReferencia(anoMesResc, -1) == ref &&
                                              Verdadeiro(FClientSefip->FN("BDCALCFGTSMESANT"))));
        TLinhaTrabalhadorSefip l;
        l.Empresa = emp;
        // The code goes into one of two fields and the other stays 0, so a reader of the line can
        // tell employee 15 from self-employed worker 15.
        l.CodCol = terc == 4 ? 0 : codCol;
        l.CodAutonomo = terc == 4 ? codCol : 0;
        l.InscricaoTomador = FClientSefip->FN("BDCNPJCEI").AsString();
        l.CodRec = FCodRec;
        l.Modalidade = FModalidadeS;
        l.Categoria = categoria;
        l.Ocorrencia = FClientSefip->FN("BDOCORRENCIACOL").AsInteger();
        l.RefFolha = refFolha;
        l.Movimento = movimento;
        l.BaseFGTS = baseFGTS;
        // When the FGTS falls under the GRRF, only the value becomes zero here; BaseFGTS keeps the
        // amount calculated above.
        l.ValorFGTS = fgtsNaGRRF
                          ? Currency()
                          : FClientSefip->FN("BDVALFGTS").AsCurrency() + FClientSefip->FN("BDVALFGTS13").AsCurrency();
        l.BaseINSS = FClientSefip->FN("BDBASEINSS").AsCurrency();
        l.BaseINSS13 = DecimoTerceiro() ? FClientSefip->FN("BDBASEINSSCALC13").AsCurrency()
                                        : FClientSefip->FN("BDBASEINSS13").AsCurrency();
        l.ValorINSS = FClientSefip->FN("BDVALINSS").AsCurrency() + FClientSefip->FN("BDVALINSS13").AsCurrency() +
                      FClientSefip->FN("BDVALINSSC13").AsCurrency();
        l.Contador = contador;
        // The mark is kept only for a termination in the month being exported. For other months
        // the line carries 0, even if BDGRRFPRES is 2.
        l.GRRF = grrf == 2 && anoMesResc == ref ? grrf : 0;
        pTrabalhadorExportado(l, exporta);
        Empresa(emp, "", true, "");
    }
}

// Replaces the company's framework with the taker's own for the current row, when the taker has
// one that applies. It changes the members loaded by the loop, so it must run after they are
// filled and before FPAS, modality and file are decided.
void TExportacaoSefipDBMGR::pTomadorDaLinha(int prCodEmp, int prCodCentro, int prCodTpcc) {
    // Takers are cached by cost centre and plan, as many rows share the same one. A taker that
    // does not exist is cached too, with Encontrado false, which avoids repeating its query.
    auto it = FListaTomador.find({prCodCentro, prCodTpcc});
    if (it == FListaTomador.end()) {
        TDadosTomadorFPAS t;
        TSQLMGR dao(nullptr);
        dao.CommandText("select T.BDNOMETOM, coalesce(T.BDTIPOTOM, 0) BDTIPOTOM, coalesce(T.BDDADPERC, 0) BDDADPERC, "
                        "T.BDCNAETOM, coalesce(T.BDPERCRATTOM, 0) BDPERCRATTOM, T.BDSIMPLESTOM, T.BDCODFPASTOM, "
                        "T.BDCODTERCTOM, T.BDCODGPSTOM, T.BDANEXOIVTOM from QRH_BASE_TCUSTOM T where T.BDCODCENTRO = " +
                        S(prCodCentro) + " and T.BDCODTPCC = " + S(prCodTpcc));
        if (!dao.IsEmpty()) {
            t.Encontrado = true;
            t.Nome = dao.FN("BDNOMETOM").AsString();
            t.Tipo = dao.FN("BDTIPOTOM").AsInteger();
            t.FDadPerc = dao.FN("BDDADPERC").AsInteger();
            t.FCNAETom = dao.FN("BDCNAETOM").AsString();
            t.FPerTerc = dao.FN("BDPERCRATTOM").AsCurrency();
            t.FSimples = dao.FN("BDSIMPLESTOM").AsString();
            t.FCodFPas = dao.FN("BDCODFPASTOM").IsNull() ? 0 : dao.FN("BDCODFPASTOM").AsInteger();
            t.FCodTerc = dao.FN("BDCODTERCTOM").AsString();
            t.Fcodgps = dao.FN("BDCODGPSTOM").AsString();
            t.FAnexoIV = dao.FN("BDANEXOIVTOM").AsString();
        }
        it = FListaTomador.emplace(std::make_pair(prCodCentro, prCodTpcc), t).first;
    }
    (void)prCodEmp;
    const TDadosTomadorFPAS &t = it->second;
    // Only settings 1, 4 and 6 use the taker's own data. In any other case the company's values
    // stay as the loop loaded them.
    if (!t.Encontrado || !EmInt(t.FDadPerc, {1, 4, 6}))
        return;
    // Type 1 means code 150 and type 0 means code 155. Another type keeps the code that came from
    // the company.
    if (t.Tipo == 1)
        FCodRec = 150;
    else if (t.Tipo == 0)
        FCodRec = 155;
    FCodCnae = t.FCNAETom;
    FPercRat = t.FPerTerc;
    FSimples = t.FSimples;
    FCodFpas = t.FCodFPas;
    FCodTerc = t.FCodTerc;
    FCodGps = std::atoi(t.Fcodgps.c_str());
    FAnexoIV = t.FAnexoIV;
    // The conflict is reported but the row goes on with these values. The test uses the code just
    // chosen above, not the one from the company.
    if (FCodRec == 155 && FCodFpas == 515)
        FInconsistencias_JOV->Add_Erro("[Inconsistência] Tomador: " + S(prCodTpcc) + "-" + t.Nome + " do plano " +
                                       S(prCodCentro) + " FPAS incompatível com o código de recolhimento.");
}

// Each line is kept in one of two lists, by the gate's decision, whether or not files are being
// written. Only the stored copy is marked as not generated, because the received line is constant.
void TExportacaoSefipDBMGR::pTrabalhadorExportado(const TLinhaTrabalhadorSefip &prLinha, bool prExporta) {
    (prExporta ? FLinhasGeradas : FLinhasNaoGeradas).push_back(prLinha);
    if (!prExporta)
        FLinhasNaoGeradas.back().Gerada = false;
    if (FGeraArquivo)
        pArquivoDaLinha(prLinha, prExporta);
}

// Places the line in its file. pArquivoGerado comes first, since the DeveGerar questions and
// CodArquivo refer to the file it settles. The records follow in the order 00, 10, 20, 30, and
// pAddArquivo closes by adding the amounts. Lines held back write no records but still add their
// amounts to their own register.
void TExportacaoSefipDBMGR::pArquivoDaLinha(const TLinhaTrabalhadorSefip &prLinha, bool prExporta) {
    TControlRegistroGeral &reg = *(prExporta ? FArqGerados : FArqNaoGerados);
    const bool porEmpresa = FArqPorEmpresas && FArqPorEmpresas->Checked;
    const std::string rat = fFormataRAT(FPercRat);
    reg.pArquivoGerado(prLinha.Contador, FCodRec, prLinha.Empresa, prLinha.InscricaoTomador, FModalidadeS, rat,
                       porEmpresa);
    if (prExporta) {
        // The opening record, its closing 90 and the file's header data are created together, the
        // first time a file is needed. The header copies the choices on screen, so the register
        // can save them without reading the controls.
        if (reg.DeveGerar00()) {
            pRegistro00();
            pRegistro90();
            TArquivoSefipGerado &a = *reg.FListaArquivosGravar.GetObjArquivo(reg.CodArquivo());
            a.wContador = prLinha.Contador;
            a.wCodRec = FCodRec;
            a.wModalidade = FModalidadeS;
            a.wCodImposto = FCodImp ? FCodImp->BDCODIMP : 0;
            // The 13th salary is stored as month 12: a reference in 2024 gives 2024 * 100 + 12 =
            // 202412.
            a.wCompetencia = DecimoTerceiro() ? FReferencia->Date().Year() * 100 + 12 : FReferencia->AnoMes();
            // A list with nothing selected has index -1, which is stored as 0. The same rule
            // serves the deposit and INSS fields below.
            a.wTipo = FTipo ? std::max(FTipo->ItemIndex, 0) : 0;
            a.wTipoFolhaComplementar = FTipoFC ? FTipoFC->ItemValue() : 0;
            a.wCompPagamento = FRefPagamento ? FRefPagamento->AnoMes() : 0;
            a.wDeposito = FDeposito ? std::max(FDeposito->ItemIndex, 0) : 0;
            a.wRecINSS = FIndRecINSS ? std::max(FIndRecINSS->ItemIndex, 0) : 0;
            // A blank date is not copied, so the field keeps the value it had in the file object.
            if (FPagFGTS && !FPagFGTS->IsEmpty())
                a.wDataPagFGTS = FPagFGTS->Date();
            if (FPagINSS && !FPagINSS->IsEmpty())
                a.wDataPagINSS = FPagINSS->Date();
        }
        if (reg.DeveGerar10())
            pRegistro10();
        // The taker record is limited to these collection codes. FCodRec may be the 150 or 155 set
        // by pTomadorDaLinha, not the company's code.
        if (reg.DeveGerar20() && EmInt(FCodRec, {130, 135, 150, 155, 211, 317, 337, 608}))
            pRegistro20();
        pRegistro30();
    }
    reg.pAddArquivo(reg.CodArquivo(), prLinha.Contador, FCodRec, prLinha.Empresa, prLinha.InscricaoTomador,
                    FModalidadeS, rat, prLinha.BaseFGTS, prLinha.ValorFGTS, prLinha.CodCol, prLinha.CodAutonomo,
                    porEmpresa, prLinha.GRRF);
}

// Deletes every dataset owned by the manager and sets each pointer to null. The null lets both the
// destructor and the next export call this at any time, since deleting a null pointer does
// nothing. A new dataset member that the manager owns has to be added to this list.
void TExportacaoSefipDBMGR::LiberaDataSets() {
    for (TSQLMGR **d : {&FClientSefip,
                        &FClientTomador,
                        &FClientContabilidade,
                        &FClientExportacao,
                        &FClientEmpresasContador,
                        &FClientValEmpresas,
                        &FClientEmpresas,
                        &FClientSituacao,
                        &FClientRescMesPosterior,
                        &FClientVerdeAmarelo,
                        &FClientColaboradores,
                        &FClientRegistro14,
                        &FClientAutonomos,
                        &FClientGPS,
                        &FClientGPSC13,
                        &FClientGPSComp,
                        &FClientCalculos,
                        &FClientNotasRetencao,
                        &FClientNotasFunRural,
                        &FClientNotasCoop}) {
        delete *d;
        *d = nullptr;
    }
}

} // namespace folha
