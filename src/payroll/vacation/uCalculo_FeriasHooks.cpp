// The vacation calculation's hooks on the base road, its selections, its role items and its storage.
#include "payroll/vacation/uCalculo_Ferias.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "engine/uProgramacaoFerias.h"
#include "foundation/uClasses_Folha.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "payroll/uHoleritesGravados.h"
#include "payroll/vacation/uFeriasGravacaoMGR.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uAvisoFeriasMGR.h"
#include "platform/ombrel/uClassZUBRASocial_Ferias.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFaltasItensMGR.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace folha {

namespace ferias {

int AnoMes(TDateTime d) { return d.IsNull() ? 0 : d.Year() * 100 + d.Month(); }

//! Items of the averages that leave the list when they come to 0.
bool MediaZerada(const TVerbaCalc &v) {
    return v.wValor.IsZero() &&
           v.ClaVerNivelEm(3, {"3.001.2", "3.005.2", "3.003.2", "3.007.2", "4.001.2", "4.010.2", "4.012.2", "4.016.2"});
}

} // namespace ferias

TCalculo_Ferias::~TCalculo_Ferias() = default;

bool TCalculo_Ferias::Inicializa() {
    SimulaPrimeiraProvisao = false;
    GravarDataDeAviso = true;
    GeraEventosESocial = true;
    TCalculo::Inicializa();
    FListaProcessoConciliado.reset();
    FDespesasLote.clear();
    FValorParcelaMaximo = FValorParcela = Currency();
    FDescCalculoParc.clear();
    return true;
}

void TCalculo_Ferias::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    FDataPagFerias = TDateTime();
    FDAOFeriasGravacao.reset(TFeriasGravacaoMGR::CreateMgr(nullptr, true));
    FDAOBaixaAux.reset(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, true));
    ListaColabs.clear();
}

void TCalculo_Ferias::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                         const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                         TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    FRecalcula = prFiltroCalc.wRecalcula;
    if (!FPerAquis)
        FPerAquis = std::make_unique<TPerAqui>();
    FDaoAvisoFerias.reset(TQRH_EMP_TDET_AVISOFERIASMGR::CreateMgrFirst0(nullptr));
    FDaoAvisoFerias->SelectCalc(prCodEmp, prCodCol);
    FProvisao13.reset(TProvisao13MGR::CreateMgr(nullptr));
    FProvisao13Lido = {};
    // Each vacation counts the absences of its period: those of the selection's employees are read once
    // (a selection by other than codes reads each employee's, as it did).
    FDAOFaltasDaPagina.reset(TFaltasItensMGR::CreateMgr(nullptr));
    try {
        FDAOFaltasDaPagina->SelectFalRef(prCodEmp, prCodCol, TDateTime::EncodeDate(1900, 1, 1),
                                         TDateTime::EncodeDate(9999, 12, 31));
    } catch (const EDadosInvalidos &) {
        FDAOFaltasDaPagina.reset();
    }
    {
        // Most companies configure no item by cost centre: then the sharing of each employee's centres over
        // his acquisition window finds none, and is not asked for each employee and period.
        TSQLMGR::Emprestimo q;
        q->CommandText("select first 1 1 UM from QRHF_CUSTOS_TVSCUSTO");
        FHaVerbasDeCentroDeCusto = !q->IsEmpty();
    }
    PrepareGravacao();
    if (GravaDetalhe)
        MontaStruDetalhe();
}

void TCalculo_Ferias::Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                                  const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                                  const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    TCalculo::Select_Calc(prOwner, prRef, prCondEmpresa, prCondColaborador, prTabelas, prFiltro, prDataIni, prDataFim);
    CarregaCCData(prCondEmpresa, prCondColaborador,
                  FDataPagFerias.IsNull() ? (prDataFim.IsNull() ? UltimoDiaMes(FReferencia) : prDataFim)
                                          : FDataPagFerias);
}

void TCalculo_Ferias::FreeCalc() {
    FPerAquis.reset();
    TCalculo::FreeCalc();
    FDaoAvisoFerias.reset();
    FDAOFaltas.reset();
    FDAOFaltasDaPagina.reset();
    FDAOVEsp.reset();
    FProvisao13.reset();
    FDAODetalhe.reset();
}

void TCalculo_Ferias::AfterIniciaVariaveis() {
    TCalculo::AfterIniciaVariaveis();
    // The interpreter reads the advance's proportion kind from the calculation itself.
    if (TIntCalc *ic = GetIntCalc()) {
        ic->FBIRFeriasColetivas = BaseIRColetivas;
        ic->FVIRFeriasColetivas = ValorIRColetivas;
    }
}

// --- selections ------------------------------------------------------------------------------------------

bool TCalculo_Ferias::SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol,
                                          const TParCalculo &, TDateTime &prDataFim, TDateTime &prDataIni) {
    std::string w = " where BDDATAADMCOL is not null";
    if (!prCodEmp.empty())
        w += " and " + prCodEmp;
    if (!prCodCol.empty())
        w += " and " + prCodCol;
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDDATAADMCOL from QRH_EMP_TCOLCON " + w + " order by BDDATAADMCOL ");
    if (q->Eof())
        return false;
    prDataIni = q->FN("BDDATAADMCOL").AsDateTime();
    prDataFim = UltimoDiaMes(FReferencia);
    return true;
}

void TCalculo_Ferias::SelectTabelaIR(uint8_t prTipoCalcIR, int prCodTCA, int prRef) {
    // The vacation's income tax follows the table of the month it is paid in (the 2026 reduction
    // too): a vacation of January paid in December is taxed by December's table.
    if (FDAOIr)
        FDAOIr->SelectCalc(prTipoCalcIR, prCodTCA, FDataPagFerias.IsNull() ? prRef : ferias::AnoMes(FDataPagFerias));
}

void TCalculo_Ferias::SelecionaTabelaIRDoPagamento() {
    // The calculation object is selected before each vacation's payment date is known, and the
    // vacations of one batch may be paid in different months.
    if (FDAOIr && !FDataPagFerias.IsNull() && FDAOIr->FCompCalc != ferias::AnoMes(FDataPagFerias))
        SelectTabelaIR(GetTipoCalcIR(), GetCodTCA(), FReferencia);
}

bool TCalculo_Ferias::LeituraDaPaginaVale(int prEmp, int prCol) {
    // A provision (and the vacation it simulates) stores nothing its page reads. A vacation that stores
    // must see what its run stored before it, unless the run stores each employee's vacation once.
    return (IsProvisao() || SimulaPrimeiraProvisao || UmaFeriasPorColaborador) && LeuSelecao() &&
           GetCODEMP() == prEmp && GetCODCOL() == prCol;
}

bool TCalculo_Ferias::TemRegistroIRFeriasNoMes(int prEmp, int prCol, int prRef) {
    // Where the page's reading holds, the records of the month of its employees are read once for all.
    if (LeituraDaPaginaVale(prEmp, prCol)) {
        const TQueryResult &r = LeituraDaSelecao("QRHF_EMP_TFICHAIRRF", "distinct BDCODEMP, BDCODCOL",
                                                 "BDREFIRFIR = ? and BDTIPOCALCFIR = 6", {Variant(prRef)}, "");
        return !LinhasDoColaborador(r, prEmp, prCol).empty();
    }
    return !ConexaoAtual()
                ->Query("select first 1 1 from QRHF_EMP_TFICHAIRRF where BDCODEMP = ? and BDCODCOL = ? and "
                        "BDREFIRFIR = ? and BDTIPOCALCFIR = 6",
                        {Variant(prEmp), Variant(prCol), Variant(prRef)})
                .rows.empty();
}

void TCalculo_Ferias::SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) {
    if (!FDAOBasesIRMes)
        return;
    if (!FPerAquis || Eof()) {
        TCalculo::SelectDaoBasesIrMes(prCodEmp, prCodCol);
        return;
    }
    // The vacation's income tax is computed apart from the other income paid in its month (the month's
    // salary, the 13th salary, ...): only the vacations paid earlier in the same month are taxed with it.
    const auto codigo = [](const std::string &t, int prAtual) {
        return !t.empty() && t.size() <= 9 &&
                       std::all_of(t.begin(), t.end(), [](unsigned char ch) { return std::isdigit(ch); })
                   ? std::stoi(t)
                   : prAtual;
    };
    const int emp = codigo(prCodEmp, GetCODEMP()), col = codigo(prCodCol, GetCODCOL()), ref = GetRefIRRF();
    // Most employees have no vacation record in the payment month: one look at the records' key says
    // so, and the set keeps its columns with no rows.
    if (FDAOBasesIRMes->FieldCount() > 0 && !TemRegistroIRFeriasNoMes(emp, col, ref)) {
        FDAOBasesIRMes->EsvaziaLinhas();
        return;
    }
    // The selection sets the session's month to the payment month; the item versions the calculation
    // reads afterwards stay those of its own month.
    const Variant mes = ConexaoAtual()->GetContext("W_ANOMES");
    FDAOBasesIRMes->Select_Calculo_Ferias(emp, col, ref, ref, FPerAquis->FPerAquiIni, FPerAquis->FCodFerias);
    ConexaoAtual()->SetContext("W_ANOMES", mes);
}

bool TCalculo_Ferias::TemVerbasCongeladas() {
    if (!FPerAquis || Eof())
        return false;
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 1 from QRHF_EMP_TVERBAFE where BDCODEMP = ? and BDCODCOL = ? and BDCODFE = ? and "
                   "BDINIPERAQUISFE = ? and (BDIGNREFAVFE = 'TRUE' or BDIGNREFVFE = 'TRUE' or BDIGNVALVFE = 'TRUE')",
                   {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(FPerAquis->FCodFerias),
                    Variant(FPerAquis->FPerAquiIni)});
    return !q->Eof();
}

void TCalculo_Ferias::GetSelectParcelamentos(const std::string &prCodEmp, const std::string &prCodCol,
                                             std::string &prSQL, int prRef) {
    prSQL = TQRH_EMP_TPARCELAMENTOSMGR::GetSelect_Calculo_Ferias(prCodEmp, prCodCol, prRef);
}

// --- role items ----------------------------------------------------------------------------------------

int TCalculo_Ferias::VerbaDaEmpresa(const std::string &prClassificacao, bool prFlag) {
    if (!FDAOVerbaEmp || Eof())
        return 0;
    return FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(GetCODEMP(), GetTipoColaborador(), GetClasse(), prFlag,
                                                          prClassificacao, 0, false, GetIsAulista());
}

int TCalculo_Ferias::GetVerbaInssFerias() { return VerbaDaEmpresa("9.010.0.1"); }

int TCalculo_Ferias::GetVerbaIrFerias() {
    return VerbaDaEmpresa("9.010.1.1", !Eof() && GetClasse() == 7 && GetPercFGTS() > Currency());
}

namespace ferias {
bool ArredondaFE(TCalculo &c) {
    TEmpCalc *emp = c.FDAOEMP;
    return emp && !c.Eof() && emp->SearchKeyRefEmp(c.GetCODEMP()) && emp->GetArredondaFE();
}
} // namespace ferias

int TCalculo_Ferias::GetVerbaArredProv() { return ferias::ArredondaFE(*this) ? VerbaDaEmpresa("9.001.0.2") : 0; }
int TCalculo_Ferias::GetVerbaArredDesc() { return ferias::ArredondaFE(*this) ? VerbaDaEmpresa("9.001.1.2") : 0; }
int TCalculo_Ferias::GetVerbaSalarioFamilia() { return VerbaDaEmpresa("9.050.0.1"); }
int TCalculo_Ferias::GetVerbaEstouroProvento() { return VerbaDaEmpresa("9.002.0.1"); }

// --- assembly and hooks ------------------------------------------------------------------------------------

namespace ferias {

//! An advance of the 13th salary of the payment's year is stored for the employee, other than the one
//! this vacation pays (stored under its payment's or its enjoyment's month, which its storage replaces):
//! the clerk is told which, and the vacation is paid without a second one.
bool Adiantamento13JaPago(TCalculo_Ferias &c) {
    if (!c.FPerAquis || c.Eof())
        return false;
    const TDateTime pagamento = c.GetDataPagamento();
    const int refPag = pagamento.IsNull() ? c.FReferencia : AnoMes(pagamento);
    const int refGozo = c.FPerAquis->FDataIniGozo.IsNull() ? refPag : AnoMes(c.FPerAquis->FDataIniGozo);
    const int emp = c.GetCODEMP(), col = c.GetCODCOL();
    const TQueryResult r = ConexaoAtual()->Query(
        "select first 1 BDREFA13, BDCALCFERA13 from QRHF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and "
        "BDANOA13 = ? and not (BDCALCFERA13 = 'TRUE' and BDREFA13 in (?, ?)) order by BDREFA13",
        {Variant(emp), Variant(col), Variant(refPag / 100), Variant(refPag), Variant(refGozo)});
    if (r.rows.empty())
        return false;
    if (c.FInconsistencias) {
        const int ref = r.rows.front()[0].AsInteger();
        const bool comFerias = r.rows.front()[1].AsString() == "TRUE";
        char mes[16];
        std::snprintf(mes, sizeof mes, "%02d/%04d", ref % 100, ref / 100);
        const std::string e = std::to_string(emp), k = std::to_string(col);
        c.FInconsistencias->Add_Atencao("Empresa: " + e + ", Colaborador: " + k +
                                            ". O adiantamento do 13º salário de " + std::to_string(refPag / 100) +
                                            " já foi pago " +
                                            (comFerias ? "com as férias de " : "na folha de adiantamento de ") + mes +
                                            " e é pago uma vez no ano: as férias foram calculadas sem o adiantamento.",
                                        TCategoriaInconsistencia{"Empresa: " + e, "Colaborador: " + k});
    }
    return true;
}

} // namespace ferias

bool TCalculo_Ferias::FeriasJaGravada() {
    const Variant emp(GetCODEMP()), col(GetCODCOL()), inicio(FPerAquis->FPerAquiIni), codigo(FPerAquis->FCodFerias);
    // The page's vacation records, read with its selection, hold it where the page's readings do.
    if (FDAOFerias && FDAOFerias->FieldCount() > 0 && LeituraDaPaginaVale(GetCODEMP(), GetCODCOL())) {
        const int linha = FDAOFerias->GetRecNo();
        const bool gravada =
            FDAOFerias->SearchKey("BDCODEMP;BDCODCOL;BDINIPERAQUISFE;BDCODFE", {emp, col, inicio, codigo}) &&
            !FDAOFerias->FN("BDDATAPAGFE").IsNull();
        FDAOFerias->SetRecNo(linha);
        return gravada;
    }
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 1 from QRH_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? and "
                   "BDINIPERAQUISFE = ? and BDCODFE = ? and BDDATAPAGFE is not null",
                   {emp, col, inicio, codigo});
    return !q->Eof();
}

void TCalculo_Ferias::BeforeCalcula(bool &prContinua) {
    TCalculo::BeforeCalcula(prContinua);
    // A run that recalculates goes on whether the vacation was stored or not.
    const bool gravada = FPerAquis && !Eof() && !FRecalcula && FeriasJaGravada();
    prContinua = (!gravada || FRecalcula) && DiasCabemNasFaltas();
    // The year's advance of the 13th salary is paid once (Lei 4.749/65 art. 2): one already stored is
    // not paid again with the vacation, which is paid without it, saying why.
    if (prContinua && CalculaAd13 && ferias::Adiantamento13JaPago(*this))
        CalculaAd13 = false;
    if (!prContinua || !FMedias || !FPerAquis)
        return;
    TListPerAqui lista;
    lista.Add(*FPerAquis);
    if (FPerAquis->FTipoFerias == TTipoFerias::tfDobro) {
        TPerAqui prop = *FPerAquis;
        prop.FTipoFerias = TTipoFerias::tfProporcionais;
        lista.Add(prop);
    }
    FMedias->SetListaPeriodosAquisitivos(&lista);
    FMedias->Calcula(GetTiposCalculoPeriodo_Medias());
    FMedias->SetListaPeriodosAquisitivos(nullptr);
}

void TCalculo_Ferias::AfterCalcula(bool prContinua) {
    TCalculo::AfterCalcula(prContinua);
    if (FMedias)
        FMedias->Clear();
    if (!FVerbas)
        return;
    for (int i = FVerbas->Count() - 1; i >= 0; --i)
        if (ferias::MediaZerada(*FVerbas->GetItem(i)))
            FVerbas->Delete(i);
    if (GravaDetalhe && prContinua)
        MontaDetalhe();
}

void TCalculo_Ferias::BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::BeforeAddVerbasEspelho(prVerbas);
    VerificaVerbasNao(prVerbas, false);
}

void TCalculo_Ferias::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::AfterAddVerbasEspelho(prVerbas);
    if (!prVerbas)
        return;
    // A vacation pays its own items (class 3), its rounding, and the 13th-salary advance when asked.
    for (int i = prVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        const bool fica = v.ClaVerNivel(1) == "3" || v.ClaVerNivelEm(4, {"9.001.0.2", "9.001.1.2"}) ||
                          (CalculaAd13 && v.ClaVerNivel(1) == "4") || v.GetAlteradaManualmente();
        if (!fica)
            prVerbas->Delete(i);
    }
}

void TCalculo_Ferias::ExecuteCalcGeral(TDAOFactory *prListaVerbas) {
    if (!prListaVerbas || !FPerAquis) {
        ExecuteCalc(nullptr);
        return;
    }
    TListaVerbasGrid G;
    // A new grid item is filled from a calculation item of its code: the register's classification,
    // incidences and kind come with it (a frozen tax item is told apart by its classification).
    TVerbasCalc novas(nullptr, FDAOVerbaEmp);
    prListaVerbas->SearchNearest("BDCODEMP;BDCODCOL;BDINIPERAQUISFE;BDCODFE",
                                 {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(FPerAquis->FPerAquiIni),
                                  Variant(FPerAquis->FCodFerias)});
    while (!prListaVerbas->Eof() && prListaVerbas->FN("BDCODEMP").AsInteger() == GetCODEMP() &&
           prListaVerbas->FN("BDCODCOL").AsInteger() == GetCODCOL() &&
           prListaVerbas->FN("BDINIPERAQUISFE").AsDateTime() == FPerAquis->FPerAquiIni &&
           prListaVerbas->FN("BDCODFE").AsInteger() == FPerAquis->FCodFerias) {
        const int cod = prListaVerbas->FN("BDCODVER").AsInteger();
        TVerbaGrid *g = G.GetVerba(cod);
        if (!g) {
            const TOrVerba origem = TOrVerba(prListaVerbas->FN("BDORVERBAFE").AsInteger());
            g = G.Add();
            if (TVerbaCalc *v =
                    novas.AddVerba(cod, Currency(), Currency(), Currency(), Currency(), Currency(), origem, ""))
                g->Assign(*v);
            g->FCodVerba = cod;
            g->FOrVerba = origem;
            g->FReferenciaVerba = g->FReferenciaAuxVerba = g->FValorVerba = g->FValorIntegralVerba = 0;
        }
        g->FIgnRefAuxiliarVerba = tabela::TextoParaBool(prListaVerbas->FN("BDIGNREFAVFE").AsString());
        g->FIgnReferenciaVerba = tabela::TextoParaBool(prListaVerbas->FN("BDIGNREFVFE").AsString());
        g->FIgnValorVerba = tabela::TextoParaBool(prListaVerbas->FN("BDIGNVALVFE").AsString());
        g->FReferenciaVerba += prListaVerbas->FN("BDREFVFE").AsFloat();
        g->FReferenciaAuxVerba += prListaVerbas->FN("BDREFAUXVFE").AsFloat();
        g->FValorVerba += prListaVerbas->FN("BDVALVFE").AsFloat();
        g->FValorIntegralVerba += prListaVerbas->FN("BDVALVFE").AsFloat();
        prListaVerbas->Next();
    }
    ExecuteCalc(&G);
}

// --- routines of the kind ------------------------------------------------------------------------------------

int TCalculo_Ferias::GetEspelhoFolhaNormal(int prVerba) {
    if (!FDAOVEsp) {
        FDAOVEsp.reset(TSQLMGR::CreateMgr(nullptr));
        FDAOVEsp->CommandText("select BDCODVER, BDCODVERCVE from QRH_BASE_TCALCVESP where BDCODCTP = 1 order by BDCODVER");
    }
    if (FDAOVEsp->SearchKey("BDCODVER", {Variant(prVerba)}))
        return FDAOVEsp->FN("BDCODVERCVE").AsInteger();
    return 0;
}

TDateTime TCalculo_Ferias::GetUltimoDiaUtilPagtoFerias(int prCodEmp, int prCodCol, TDateTime prIniGozo,
                                                       const std::string &prRefAbono) {
    return UltimoDiaUtilPagtoFerias(prCodEmp, prCodCol, prIniGozo, prRefAbono);
}

bool TCalculo_Ferias::ColaboradorComMenos12Meses(TDateTime prData) {
    return IncMonth(GetDATAADMCOL(), 12) > prData;
}

void TCalculo_Ferias::InicializaProcessoConciliado() { FListaProcessoConciliado.reset(); }

void TCalculo_Ferias::SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value) {
    FListaProcessoConciliado = std::move(Value);
}

void TCalculo_Ferias::AvisaProvisao13() {
    if (!FProvisao13 || !FInconsistencias)
        return;
    // The advance paid now changes what the month's 13th-salary provision owes: a provision already
    // computed for the payment month has to be computed again. The company's month is read once (again
    // only when a vacation of the batch is paid in another month or company).
    const int ref = GetDataPagamento().Referencia();
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (FProvisao13Lido != std::pair(emp, ref)) {
        FProvisao13->SelectConsulta("BDCODEMP = " + std::to_string(emp), "", ref);
        FProvisao13Lido = {emp, ref};
    }
    bool tem = false;
    for (FProvisao13->First(); !FProvisao13->Eof() && !tem; FProvisao13->Next())
        tem = FProvisao13->FN("BDCODEMP").AsInteger() == emp && FProvisao13->FN("BDCODCOL").AsInteger() == col;
    if (!tem)
        return;
    char mes[16];
    std::snprintf(mes, sizeof mes, "%02d/%04d", ref % 100, ref / 100);
    FInconsistencias->Add_Atencao(
        "Empresa: " + std::to_string(emp) + ", Colaborador: " + std::to_string(col) +
            ". Já possui provisão de 13º salário apurado na competência " + mes +
            ". Não esqueça de fazer a apuração novamente.",
        TCategoriaInconsistencia{"Empresa: " + std::to_string(emp), "Colaborador: " + std::to_string(col)});
}

void TCalculo_Ferias::AvisaAdiantamentoSalarial() {
    // A vacation calculated again was stored before: an advance stored since knew its days, and one stored
    // before it was told of at its first storage.
    if (!FInconsistencias || !FPerAquis || FPerAquis->RefCount() == 0 || SimulaPrimeiraProvisao || FRecalcula)
        return;
    // The advance is a share of the salary its month pays, and the vacation's days are no longer salary
    // of that month: an advance stored before the vacation advanced them. Calculated again (before the
    // month's payroll is stored, which then discounts it), it leaves them out.
    const TPerAqui &per = *FPerAquis;
    std::set<int> meses;
    for (int i = 0; i < per.RefCount(); ++i)
        if (per.GetRefFerias(i).FDiasFerias > Currency())
            meses.insert(per.GetRefFerias(i).FRefFerias);
    if (meses.empty())
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // An advance X whose month's payroll is not stored.
    static const char *const SemFolhaDoMes = "not exists (select 1 from QRHF_EMP_TFOLHANORMAL F where F.BDCODEMP = "
                                             "X.BDCODEMP and F.BDCODCOL = X.BDCODCOL and F.BDREFFN = X.BDREFAD)";
    std::vector<Variant> datas;
    if (LeituraDaPaginaVale(emp, col) && *meses.begin() >= FReferencia) {
        // The page's advances from its month on, read once (a vacation stores no advance nor payroll).
        const TQueryResult &r =
            LeituraDaSelecao("QRHF_EMP_TADSAL", "BDCODEMP, BDCODCOL, BDREFAD, BDDATAAD",
                             std::string("X.BDREFAD >= ? and ") + SemFolhaDoMes, {Variant(FReferencia)}, "BDDATAAD");
        for (const auto &l : LinhasDoColaborador(r, emp, col))
            if (meses.count(int(l[2].AsInteger())))
                datas.push_back(l[3]);
    } else {
        std::string lista;
        for (int m : meses)
            lista += (lista.empty() ? "" : ", ") + std::to_string(m);
        for (const auto &l : ConexaoAtual()
                                 ->Query("select X.BDDATAAD from QRHF_EMP_TADSAL X where X.BDCODEMP = ? and "
                                         "X.BDCODCOL = ? and X.BDREFAD in (" +
                                             lista + ") and " + SemFolhaDoMes + " order by X.BDDATAAD",
                                         {Variant(emp), Variant(col)})
                                 .rows)
            datas.push_back(l.at(0));
    }
    for (const Variant &data : datas)
        FInconsistencias->Add_Atencao(
            "Empresa: " + std::to_string(emp) + ", Colaborador: " + std::to_string(col) +
                ". O adiantamento salarial de " + FormatDateTime("dd/mm/yyyy", data.AsDateTime()) +
                " foi calculado antes destas férias e adianta como salário dias que elas pagam: calcule-o de novo.",
            TCategoriaInconsistencia{"Empresa: " + std::to_string(emp), "Colaborador: " + std::to_string(col)});
}

void TCalculo_Ferias::AjustaParcelasConsignado(Currency S) {
    if (!FDAOParc || !FControlaParcelaCT || Eof())
        return;
    const int e = GetCODEMP(), c = GetCODCOL();
    for (FDAOParc->First(); !FDAOParc->Eof(); FDAOParc->Next()) {
        if (FDAOParc->FN("BDCODEMP").AsInteger() != e || FDAOParc->FN("BDCODCOL").AsInteger() != c)
            continue;
        if (!tabela::TextoParaBool(FDAOParc->FN("BDECONSIGNADO").AsString()) ||
            FDAOParc->FN("BDREFPI").AsInteger() != FReferencia)
            continue;
        TContratoParcelaCT *ct = FControlaParcelaCT->GetContratoPacela(FDAOParc->FN("BDCODPARC").AsInteger(),
                                                                       FDAOParc->FN("BDPARCELAPI").AsInteger());
        if (!ct)
            continue;
        const Currency valor = FDAOParc->FN("BDVALORPI").AsCurrency();
        ct->FValorParc = valor;
        if (S > Currency()) {
            if (S >= ct->FValorParc) {
                S -= valor;
                ct->FValorParc = Currency();
            } else {
                ct->FValorParc = ct->FValorParc - S;
                S = Currency();
            }
        }
    }
}

// --- storage ------------------------------------------------------------------------------------------------

void TCalculo_Ferias::PrepareGravacao() {
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (FDAOFeriasGravacao)
        FDAOFeriasGravacao->PrepareGravacao();
    ListaColabs.clear();
}

void TCalculo_Ferias::PostCalculo() {
    // The provision's simulation of last month's vacation stores nothing: only its items are summed.
    if (!FDAOFeriasGravacao || SimulaPrimeiraProvisao)
        return;
    FDAOFeriasGravacao->FInconsistencias = FInconsistencias;
    FDAOFeriasGravacao->SetContabiliza(FContabilizacao.get());
    const int antes = FInconsistencias ? FInconsistencias->Count() : 0;
    if (FDAOFeriasGravacao->PostFerias(this)) {
        GravaBaixaEDespesa();
        AvisaAdiantamentoSalarial();
        if (FPerAquis) {
            const TPerAqui &per = *FPerAquis;
            FFeriasDoLote.push_back({GetCODEMP(), GetCODCOL(), per.FCodFerias, per.FPerAquiIni, per.FDataIniGozo,
                                     per.FColetivas, per.FColetivasIndividual, ListaColabs});
        }
        return;
    }
    // A refused posting names itself; a vacation that pays nothing must say so too, or the clerk is
    // left with a vacation asked for and none stored.
    if (FInconsistencias && FInconsistencias->Count() == antes) {
        const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
        FInconsistencias->Add_Erro(MotivoSemValor(),
                                   TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
    }
}

std::string TCalculo_Ferias::MotivoSemValor() {
    std::string t = "Empresa: " + std::to_string(GetCODEMP()) + ", Colaborador: " + std::to_string(GetCODCOL()) +
                    ". As férias não foram gravadas: ";
    const std::string contrato = TipoDoContrato(GetTipoColaborador(), GetClasse(), GetContratoIntermitente());
    std::string verbas;
    if (FVerbas)
        for (const auto &v : *FVerbas)
            verbas += (verbas.empty() ? "" : ", ") + std::to_string(v->wVerba);
    if (verbas.empty())
        return t + "nenhuma verba de férias se aplica ao colaborador (" + contrato +
               "). Confira as verbas de férias configuradas para a empresa e para esse tipo de contrato.";
    return t + "o cálculo não resultou em valor a pagar ao colaborador (" + contrato + "): as verbas calculadas (" +
           verbas +
           ") ficaram sem valor. Confira o salário, as médias e as verbas de férias que se aplicam a esse tipo de "
           "contrato.";
}

void TCalculo_Ferias::GravaBaixaEDespesa() {
    TIntCalc *ic = GetIntCalc();
    const Currency liquido = ic ? ic->GetLiquido() : Currency();
    const Currency A = ValorAd13();
    TPerAqui &per = *FPerAquis;
    const int refGozo = per.FDataIniGozo.IsNull() ? per.FRefAbonoPec : ferias::AnoMes(per.FDataIniGozo);
    const int refPag = ferias::AnoMes(GetDataPagamento());
    const int plano = FDAOFeriasGravacao->GetCodPlanoOnline(*this);
    if (FDAOBaixaAux) {
        FDAOBaixaAux->NovaLinhaFerias(GetCODEMP(), GetCODCOL(), refGozo, liquido - A, per.FPerAquiIni,
                                      per.FCodFerias, per.FRefAbonoPec, per.FDataIniGozo);
        RegistraBaixaAutomatica(*this, *FDAOBaixaAux, plano, "bdcredfer");
        if (CalculaAd13 && !A.IsZero()) {
            FDAOBaixaAux->NovaLinhaAd13Ferias(GetCODEMP(), GetCODCOL(), refPag, A, per.FPerAquiIni, per.FCodFerias);
            RegistraBaixaAutomatica(*this, *FDAOBaixaAux, plano, "bdCREDad13");
        }
    }
    const auto despesa = [&](int tipo, Currency valor, int refIni, int refFim) {
        TDadosProcessoConciliado d;
        d.TipoProcesso = tipo;
        d.CodEmp = GetCODEMP();
        d.CodCol = GetCODCOL();
        d.DataEmissao = WP_DATA_ATUAL();
        d.DataVencimento = GetDataPagamento();
        d.RefInicial = refIni;
        d.RefFinal = refFim;
        d.Valor = valor;
        d.IniPerAquisFe = per.FPerAquiIni;
        d.CodFe = per.FCodFerias;
        d.GeraDespesa = true;
        return d;
    };
    if (CalculaAd13 && !A.IsZero()) {
        TDadosProcessoConciliado d = despesa(12, A, FReferencia, FReferencia);
        d.SetRefAd13(refPag);
        FDespesasLote.push_back(d);
    }
    if (liquido > Currency())
        FDespesasLote.push_back(despesa(per.FColetivas ? 6 : 7, liquido - A, refPag, refPag));
}

void TCalculo_Ferias::CommitCalculo() {
    if (!FDAOFeriasGravacao)
        return;
    if (!FContabilizacao->Debito_Credito_OK(false)) {
        DlgWarOk("O valor para contabilização não confere.\rDébito: " +
                     ArredondaJOV(FContabilizacao->FValor_Debito, 2).ToString(2) +
                     "\rCrédito: " + ArredondaJOV(FContabilizacao->FValor_Credito, 2).ToString(2),
                 0);
        RollbackCalculo();
        return;
    }
    TListaScript lista;
    lista.AddAll(*FDAOFeriasGravacao->CommitFeriasScript());
    if (FDAOBaixaAux && FDAOBaixaAux->FieldCount() > 0)
        lista.AddAll(*FDAOBaixaAux->GetInsertListaScript({}));
    if (FPerAquis && !Eof()) {
        // The due-date alerts of the period are settled by its vacation.
        TPerAqui &per = *FPerAquis;
        per.FDataUltPrazo = IncMonth(per.FPerAquiFim, 12) +
                            (1 - int(per.FDiasDireitoFerPeriodo.Raw() / 10000));
        // One statement for every vacation of a batch: the codes are bound, not written into it.
        const std::string apaga =
            "delete from QRH_BASE_ALERTA_VENC where bdcodemp = ? and bdcolcon = ? and BDTIPOALERTA = ? and BDDATAVENC = ?";
        lista.Add(apaga, {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(13), Variant(per.FPerAquiFim)});
        lista.Add(apaga, {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(14), Variant(per.FDataUltPrazo)});
    }
    try {
        FContabilizacao->Contabilizar(lista);
        AposGravarFerias();
    } catch (...) {
        RollbackCalculo();
        throw;
    }
    EntregaLoteAoFinanceiro(this, FDespesasLote, FListaProcessoConciliado, FDAOBaixaAux.get(),
                            [this] { RollbackCalculo(); });
}

void TCalculo_Ferias::RollbackCalculo() {
    if (FDAOFeriasGravacao)
        FDAOFeriasGravacao->RollbackFerias();
    if (FDAOBaixaAux)
        FDAOBaixaAux->DescartaLote();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
    FDespesasLote.clear();
    FFeriasDoLote.clear();
}

} // namespace folha
