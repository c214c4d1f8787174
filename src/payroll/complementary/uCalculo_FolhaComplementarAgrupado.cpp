// The grouped complementary run: creation, the host's entry, the loop over the months with its
// admission checks and messages, the finishing sequence and the grouped object's own context.
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"

#include "engine/uCalculoContexto.h"
#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uStringGrid_Calculo.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uVerbaGrid.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <cstdio>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
std::string Zeros(int prValor, int prDigitos) {
    char b[24];
    std::snprintf(b, sizeof b, "%0*d", prDigitos, prValor);
    return b;
}
//! A month as MM/YYYY.
std::string MesAno(int prRef) { return Zeros(prRef % 100, 2) + "/" + Zeros(prRef / 100, 4); }
std::string Data(TDateTime d) { return d.IsNull() ? "" : FormatDateTime("dd/mm/yyyy", d); }

//! The employee's termination: its month and day (month 0: none).
struct TRescisaoColaborador {
    int Ref = 0;
    TDateTime Data, DataPagamento, Projecao, DataEfeitoAumento;
};

//! The employee's termination as the run reads it (Search_Calc_Ind2): month, days and the salary raise in
//! effect inside the projected notice.
TRescisaoColaborador LeRescisao(TRescisaoMGR &prDAO, int prEmp, int prCol) {
    TRescisaoColaborador r;
    if (!prDAO.Search_Calc_Ind2(prEmp, prCol, 0))
        return r;
    r.Data = prDAO.GetDATARESCISAO();
    r.Ref = prDAO.GetREFRESCISAO();
    r.DataPagamento = prDAO.GetDATAPAGRESCISAO();
    r.Projecao = prDAO.GetPROJECAOAVISO();
    r.DataEfeitoAumento = prDAO.FN("BDDATAEFEITOHAUM").AsDateTime();
    return r;
}

} // namespace

// --- creation --------------------------------------------------------------------------------------------

TCalculo_FolhaComplementarAgrupado::TCalculo_FolhaComplementarAgrupado(TComponent *prOwner)
    : TCalculo_FolhaComplementar(prOwner) {}

TCalculo_FolhaComplementarAgrupado::~TCalculo_FolhaComplementarAgrupado() {
    FDAOLANCAMENTOADC.reset();
    FListaCalculosSomados.reset();
    FParserAgrupado.reset();
    FClientDataSetContabilizacao.reset();
    FListaCacheInfoCalc.reset();
    FListaInfoLog.reset();
    delete FCalculoAgrupado;
    FCalculoAgrupado = nullptr;
    FTextoLog.reset();
    FFolhaNormalDAO.reset();
    FFolhaCompDAO.reset();
    FDAOResc.reset();
    FDadosIRDetalhamento.reset();
    FCacheInfoCalculoAgrupado.reset();
    FListaVerbasGridPorCompetencia.reset();
    // Not ours: the host's status frame and the earlier payrolls the nested calculation owns.
    FProc = nullptr;
    FVerbaFNDAO = nullptr;
}

void TCalculo_FolhaComplementarAgrupado::AfterCreate(TComponent *prOwner) {
    TCalculo_FolhaComplementar::AfterCreate(prOwner);
    FTipoFolhaSalva = -1;
    FBaseTotal = FCalculoGeral = FConsultouTipoFolha = false;
    FBuscaConfiguracao = true;
    FCodEmpAnt = 0;
    FListaCacheInfoCalc = std::make_unique<TListaCacheInfoCalculo>(nullptr);
    FListaInfoLog = std::make_unique<TListaCacheInfoLog>(nullptr);
    FTextoLog = std::make_unique<std::vector<std::string>>();
    FFolhaNormalDAO.reset(TFolhaNormalMGR::CreateMgr(nullptr, false));
    FFolhaCompDAO.reset(TFolhaComplementarMGR::CreateMgr(nullptr, false));
    FDAOResc.reset(TRescisaoMGR::CreateMgr(nullptr, false));
}

void TCalculo_FolhaComplementarAgrupado::FreeCalc() {
    TCalculo_FolhaComplementar::FreeCalc();
    if (FCalculoAgrupado)
        FCalculoAgrupado->FreeCalc();
    FListaCalculosSomados.reset();
    FParserAgrupado.reset();
    FClientDataSetContabilizacao.reset();
    FListaVerbasGridPorCompetencia.reset();
    FCacheInfoCalculoAgrupado.reset();
}

void TCalculo_FolhaComplementarAgrupado::CreateParser() {
    FDAOLANCAMENTOADC.reset();
    FSQLLancamentoADC.clear();
    FListaCalculosSomados.reset();
    FParserAgrupado.reset();
    FClientDataSetContabilizacao.reset();
    FreeCalc();
    FListaCalculosSomados = std::make_unique<std::vector<std::string>>();
    FParserAgrupado = std::make_unique<TParserAgrupado>(nullptr);
    // The grouped object's own interpreter belongs to the month of the payment; it is made for each
    // employee with his context when the months are finished (InicializaDAOs).
    if (!FDataPagFolhaComp.IsNull())
        FReferencia = FDataPagFolhaComp.Referencia();
    if (FListaDepPensao)
        FListaDepPensao.reset();
    FListaCacheInfoCalc->Clear();
    FCacheInfoCalculoAgrupado = std::make_unique<TCacheInfoCalculo>(nullptr);
    FedCODSINTRAB = FedCODCLA = FedCODTFUC = FedCODTPCC = nullptr;
}

// --- the agreement --------------------------------------------------------------------------------------

TSQLMGR *TCalculo_FolhaComplementarAgrupado::getDaoLancamentoADC() {
    if (!FDAOLANCAMENTOADC)
        FDAOLANCAMENTOADC.reset(TSQLMGR::CreateMgr(nullptr));
    const int emp = FCodEmp ? FCodEmp : (IsEmpty() || Eof() ? 0 : GetCODEMP());
    const std::string sql = "select a.*,x.* from QRH_EMP_TACCONV a  left join QRH_BASE_TTPACCONV x on "
                            "(a.bdcodtpacconv = x.bdcodtpacconv)  where a.bdcodacconv = " +
                            S(FCodigoAcConv) + " and a.bdcodemp  = " + S(emp);
    if (sql != FSQLLancamentoADC) {
        FDAOLANCAMENTOADC->CommandText(sql);
        FSQLLancamentoADC = sql;
    }
    FDAOLANCAMENTOADC->First();
    return FDAOLANCAMENTOADC.get();
}

int TCalculo_FolhaComplementarAgrupado::GetPagamentoADC() {
    if (FCodigoAcConv <= 0)
        return 0;
    TSQLMGR *adc = getDaoLancamentoADC();
    return adc->IsEmpty() ? 0 : adc->FN("BDPAGAMENTO").AsInteger();
}

int TCalculo_FolhaComplementarAgrupado::GetRefCalcIni() { return GetPagamentoADC() > 0 ? FRefFNIniTela : FREFATU; }

int TCalculo_FolhaComplementarAgrupado::GetRefCalcFim() { return GetPagamentoADC() > 0 ? FRefFNFimTela : FREFATU; }

bool TCalculo_FolhaComplementarAgrupado::fValidaRefFolhaAtualComRefDataAssinaturaADC(int prReferenciaAtual) {
    if (FCodigoAcConv <= 0 || getDaoLancamentoADC()->IsEmpty())
        return false;
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCODEMP from QRHF_EMP_TFOLHANORMAL where BDCODEMP = " + S(FCodEmp) + " and " +
                   "BDCODCOL" + " = " + S(FCodCol) + " and " + "BDREFFN" + " = " + S(prReferenciaAtual));
    if (!q->IsEmpty())
        return false;
    q->CommandText("select first 1 BDCODEMP from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = " + S(FCodEmp) + " and " +
                   "BDCODCOL" + " = " + S(FCodCol) + " and BDREFTOMADOR = " + S(prReferenciaAtual));
    return q->IsEmpty();
}

void TCalculo_FolhaComplementarAgrupado::LimpaInfoAdicionaisRRA() {
    for (TCalculo_FolhaComplementar *c : {static_cast<TCalculo_FolhaComplementar *>(this), FCalculoAgrupado}) {
        if (!c)
            continue;
        c->FTipoProcesso = 0;
        c->FNumeroProcesso.clear();
        c->FDescricaoRRA.clear();
        c->FTotalDespJud = Currency();
    }
}

bool TCalculo_FolhaComplementarAgrupado::GetContabilizaVerba(int prTipoCodVer, Currency prValor) {
    return !prValor.IsZero() && prTipoCodVer < 2;
}

void TCalculo_FolhaComplementarAgrupado::AtualizaVerbaCache(TCacheInfoCalculo *prCacheInfoCalc, int prVerba,
                                                            Currency prValorTotalIR) {
    if (!prCacheInfoCalc || !prCacheInfoCalc->FListaCacheInfoVerba)
        return;
    TCacheInfoVerba *v = prCacheInfoCalc->FListaCacheInfoVerba->GetPorVerba(prVerba);
    if (v && !v->FContabilizaVerba)
        v->FContabilizaVerba = GetContabilizaVerba(v->FTipoCodVer, prValorTotalIR);
}

// --- the months --------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::AtualizaBarra(const std::string &prLinhaColaborador,
                                                       const std::string &prLinhaMes, int prPasso) {
    if (!FProc)
        return;
    if (FCalculoGeral) {
        if (!prLinhaColaborador.empty())
            FProc->SetLabelPrincipal(prLinhaColaborador);
        FProc->SetLabelSecundario(prLinhaMes);
        FProc->SetMaximoSecundario(FMaximoBarra);
        FProc->SetPosicaoSecundario(prPasso);
    } else {
        FProc->SetLabelPrincipal(prLinhaMes);
        FProc->SetMaximoPrincipal(FMaximoBarra);
        FProc->SetPosicaoPrincipal(prPasso);
    }
}

void TCalculo_FolhaComplementarAgrupado::ExecuteCalculoTodasCompentencias(int prEmpresa, int prColaborador,
                                                                          int prCompInicial, int prCompFinal,
                                                                          bool prRecalcular,
                                                                          TListaVerbasGrid *prListaVerbasGrid) {
    FCodEmp = prEmpresa;
    FCodCol = prColaborador;
    FCOMPINI = prCompInicial;
    FCOMPFIM = prCompFinal;
    // The agreement chosen on the screen is the one whose differences are paid.
    if (FedCODACCONV && !FedCODACCONV->Selecao().empty())
        FCodigoAcConv = FedCODACCONV->Selecao().front();
    if (FCodEmpAnt == 0)
        FCodEmpAnt = prEmpresa;

    delete FCalculoAgrupado;
    FCalculoAgrupado = nullptr;
    FVerbaFNDAO = nullptr;
    FCalculoAgrupado = TCalculo::Create<TCalculo_FolhaComplementar>(this);
    FCalculoAgrupado->FExecutaPrepareGravacao = true;
    FConsultouTipoFolha = false;

    FMaximoBarra = MesesEntre(prCompInicial, prCompFinal) + 2;
    FPassoBarra = 0;

    const bool listaDoGrid = prRecalcular && FCodigoAcConv > 0 && prCompInicial < prCompFinal && FGridVerbas;
    if (listaDoGrid)
        FGridVerbas->GetListaVerbasGridDetalheCompetencia(true);

    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    const std::string prefixoEmpresa = "Empresa: " + Zeros(prEmpresa, 5) + ". Colaborador: ";
    std::string textoColaborador = Zeros(prColaborador, 6);
    auto prefixo = [&] { return prefixoEmpresa + textoColaborador; };
    auto atencao = [&](const std::string &t) {
        if (FInconsistencias)
            FInconsistencias->Add_Atencao(t, true, {}, TCategoriaInconsistencia{}, "", "");
    };
    auto informativo = [&](const std::string &t) {
        if (FInconsistencias)
            FInconsistencias->Add_Informativo(t, true, {}, TCategoriaInconsistencia{}, "", "");
    };
    const TRescisaoColaborador rescisao = LeRescisao(*FDAOResc, prEmpresa, prColaborador);
    auto desligamento = [&](int m) {
        informativo(prefixo() + ". Referência: " + MesAno(m) +
                    ". Esse colaborador/contribuinte já foi desligado da empresa (" + Data(rescisao.Data) + ")");
    };
    // A month that selects no contract of the employee: outside the run's filters, or no contract in force.
    auto naoSelecionado = [&](int m) {
        informativo(prefixo() + ". Referência: " + MesAno(m) +
                    ". Colaborador não selecionado nessa referência (fora dos filtros informados ou sem contrato "
                    "ativo no mês): a competência não será calculada.");
    };
    // A termination whose projected notice ends in the month (its projection's month).
    auto projecaoNoMes = [&](int m) -> int {
        if (rescisao.Projecao.IsNull() || rescisao.Ref <= 0)
            return 0;
        const int proj = rescisao.Projecao.Referencia();
        return (rescisao.Ref <= m) ? proj : 0;
    };

    enum class Saida { Segue, Para, FimMeses };
    Saida saida = Saida::Segue;
    for (int m = prCompInicial; m <= prCompFinal && saida == Saida::Segue; m = IncReferencia(m)) {
        // 1. A cancel stops the employee before the next month.
        if (FCalculoGeral && FProc && FProc->Cancelado()) {
            saida = Saida::Para;
            break;
        }
        FREFATU = m;
        ++FPassoBarra;

        // 3. The last month of a range: left out when it is past the agreement's months.
        if (m == prCompFinal && prCompInicial != prCompFinal && !(FCalculoGeral && FFiltroCalc.wRecalcula)) {
            const int proj = projecaoNoMes(m);
            if (!(proj != 0 && proj == m) && fValidaRefFolhaAtualComRefDataAssinaturaADC(m)) {
                informativo(prefixo() + ". Referência: " + MesAno(m) +
                            ". Não há folha normal cálculada nessa referência: a competência não será calculada "
                            "por este pagamento.");
                saida = Saida::FimMeses;
                break;
            }
        }
        // 4. The month the payment is linked to ends the months.
        if (m == FRefVincFN) {
            informativo(prefixo() + ". Referência: " + MesAno(m) +
                        ". O pagamento está vinculado à folha normal desta competência: ela e as seguintes não "
                        "serão calculadas pela folha complementar.");
            saida = Saida::FimMeses;
            break;
        }
        // 5.
        if (!prRecalcular) {
            mes.pGravaCalculo(false);
            mes.FCalcFolCompFN = false;
        }
        // 6. The nested calculation of the month.
        mes.SetInconsistencia(FInconsistencias);
        mes.FBuscaConfiguracao = true;
        mes.FDataPagFolhaCompIni = GetDataPagFolhaCompIni();
        auto *anteriores = TVerbaFNMGR::CreateMgr(nullptr, false);
        anteriores->Select_Calc_Folha_Norma_Comp("BDCODEMP = " + S(prEmpresa), "BDCODCOL = " + S(prColaborador), m,
                                                 AnoMesDia(FDataPagFolhaComp), 0, 0,
                                                 AnoMesDia(mes.GetDataPagFolhaCompIni()), 0);
        mes.SetDAOVerbasFN(anteriores);
        FVerbaFNDAO = anteriores;
        mes.FRefFolhaNormal = m;
        mes.FDataPagFolhaComp = FDataPagFolhaComp;
        mes.FRefFolhaComp = AnoMesDia(FDataPagFolhaComp);
        mes.FTipoFolhaComp = FTipoFolhaComp;
        mes.FDataGRRFFC = FDataGRRFFC;
        mes.FCodigoAcConv = FCodigoAcConv;
        mes.FRefVincFN = FRefVincFN;
        mes.FDataAumProjecao = FDataAumProjecao;
        TSQLMGR *adc = FCodigoAcConv > 0 ? getDaoLancamentoADC() : nullptr;
        const bool comADC = adc && !adc->IsEmpty();
        if (comADC && !adc->FN("BDDTPGTOBRICONV").AsDateTime().IsNull())
            mes.FCompApurImp = adc->FN("BDDTPGTOBRICONV").AsDateTime().Referencia();

        // 7. What is already stored under this payment date.
        bool achouGravada = false;
        if (FCalculoGeral) {
            const bool pagamentoADC = FTipoFolhaComp == 3 && GetPagamentoADC() != 0;
            if (!pagamentoADC || !FConsultouTipoFolha) {
                TSQLMGR::Emprestimo q;
                const std::vector<Variant> p{Variant(prEmpresa),
                                             Variant(prColaborador),
                                             Variant(GetRefCalcIni()),
                                             Variant(GetRefCalcFim()),
                                             Variant(AnoMesDia(FDataPagFolhaComp)),
                                             Variant(FCodigoAcConv)};
                // The payrolls (plain or per taker) stored in the range under this payment date for
                // another agreement, or for none.
                auto consulta = [&](const std::string &tabela, const std::string &coluna) {
                    q->CommandText("select FOL." + coluna + " BDREFFN, FOL.BDCODTIPOFC from " + tabela +
                                       " FOL where FOL.BDCODEMP = ? and FOL.BDCODCOL = ? and FOL." + coluna +
                                       " >= ? and FOL." + coluna +
                                       " <= ? and FOL.BDREFFC = ? and COALESCE(FOL.BDCODACCONV,0) <> ? order by 1 desc",
                                   p);
                    return !q->IsEmpty();
                };
                if (consulta("QRHF_EMP_TFOLHACOMP", "BDREFFN") || consulta("QRHF_EMP_TFOLTOMCOMP", "BDREFTOMADOR")) {
                    achouGravada = true;
                    for (q->First(); !q->Eof(); q->Next())
                        atencao(prefixo() + ". Referência: " + MesAno(q->FN("BDREFFN").AsInteger()) +
                                (q->FN("BDCODTIPOFC").AsInteger() == 3
                                     ? ". Existe calculo de ADC gravado para esta competência e data de pagamento! "
                                       "Para calcular nesta mesma competência deve ser excluido esse cálculo ou "
                                       "alterada a data de pagamento."
                                     : ". Existe uma folha de complementar normal ou de versão antiga para esta "
                                       "competência. Para calcular nesta mesma competência deve ser excluido esse "
                                       "cálculo ou alterada a data de pagamento."));
                }
                if (achouGravada) {
                    if (GetPagamentoADC() > 0) {
                        saida = Saida::Para;
                        break;
                    }
                    continue;
                }
                FFolhaCompDAO->TemFolha_CalculoIndividual(prEmpresa, prColaborador, m, AnoMesDia(FDataPagFolhaComp), 0,
                                                          0);
                FTipoFolhaSalva = FFolhaCompDAO->FTipoCalc;
                if (FTipoFolhaSalva == -1 && comADC && adc->FN("bdpagamento").AsInteger() == 0)
                    FTipoFolhaSalva = 0;
                FConsultouTipoFolha = true;
            }
        }

        // 8. Process data of accumulated income.
        bool doADC = false;
        if (FCalculoGeral && FFiltroCalc.wRecalcula) {
            mes.FTipoProcesso = FTipoProcesso;
            mes.FNumeroProcesso = FNumeroProcesso;
            mes.FDescricaoRRA = FDescricaoRRA;
            mes.FTotalDespJud = FTotalDespJud;
        } else if (FCalculoGeral && comADC) {
            doADC = true;
            mes.FTipoProcesso = adc->FN("BDTIPOPROCESSO").AsInteger();
            mes.FNumeroProcesso = adc->FN("BDNUMPROCESSO").AsString();
            mes.FDescricaoRRA = adc->FN("BDDESCRRA").AsString();
            mes.FTotalDespJud = adc->FN("BDTOTALDESPJDC").AsCurrency();
        } else if (!FCalculoGeral || FFolhaCompDAO->FTipoCalc == -1) {
            mes.FTipoProcesso = FTipoProcesso;
            mes.FNumeroProcesso = FNumeroProcesso;
            mes.FDescricaoRRA = FDescricaoRRA;
            mes.FTotalDespJud = FTotalDespJud;
        } else {
            mes.FTipoProcesso = FFolhaCompDAO->FTipoProcesso;
            mes.FNumeroProcesso = FFolhaCompDAO->FNumeroProcesso;
            mes.FDescricaoRRA = FFolhaCompDAO->FDescRRA;
            mes.FTotalDespJud = FFolhaCompDAO->FValDespJudicial;
        }
        const bool rra = TipoCalculoIR(&mes) == TTipoCalculoIR::tcirRRA;
        if (!doADC && rra && mes.FTipoProcesso == 0 && FTipoFolhaComp != 3)
            mes.FTipoProcesso = 1;

        // 9.
        const TDateTime fimMes = UltimoDiaMes(m);
        mes.FCalculandoRRA = rra;

        // 10./11. The contract of the month and the checks of the termination.
        TParCalculo filtro = FFiltroCalc;
        if (FCalculoGeral) {
            if (FedCODSINTRAB)
                filtro.wSindicato = FedCODSINTRAB->GetSQLMultiSelectString("BDCODSINTRAB");
            if (FedCODCLA)
                filtro.wClasse = FedCODCLA->GetSQLMultiSelectString("BDCODCLA");
            if (FedCODTFUC)
                filtro.wFuncao = FedCODTFUC->GetSQLMultiSelectString("BDCODTFUC");
            if (FedCODTPCC)
                filtro.wCentrodeCusto = FedCODTPCC->GetSQLMultiSelectString("BDCODTPCC");
        } else {
            filtro.wSindicato = filtro.wClasse = filtro.wFuncao = filtro.wCentrodeCusto = "";
        }
        // A month's selection starts the nested calculation afresh, marks of what it stored included; the
        // earlier months' payrolls wait in its write sets for the payment's commit, so their marks are kept
        // (a last month that stores nothing must not drop them).
        const bool gravouColaboradores = mes.FTemColaboradores, gravouTomadores = mes.FTemTomadores;
        mes.Select_Calc(this, m, "BDCODEMP = " + S(prEmpresa), "BDCODCOL = " + S(prColaborador), &FTabCalc, filtro,
                        PrimeiroDiaMes(m), fimMes);
        mes.FTemColaboradores = mes.FTemColaboradores || gravouColaboradores;
        mes.FTemTomadores = mes.FTemTomadores || gravouTomadores;
        const std::string linhaMes = "Calculando competência " + MesAno(m);
        const bool semContrato = mes.IsEmpty();
        if (FCalculoGeral) {
            if (semContrato) {
                AtualizaBarra(prefixo(), linhaMes, FPassoBarra);
                if (rescisao.Ref > 0 && rescisao.Ref < m)
                    desligamento(m);
                else
                    naoSelecionado(m);
                continue;
            }
            mes.First();
            textoColaborador = Zeros(prColaborador, 6) + " - " + mes.GetNOMCOL();
            AtualizaBarra(prefixo(), linhaMes, FPassoBarra);
            mes.FDataAumProjecao = TDateTime();
            if (!FFolhaNormalDAO->SearchProcessoCalculo(prEmpresa, prColaborador, m)) {
                const int proj = projecaoNoMes(m);
                if (proj != 0) {
                    if (proj != m) {
                        informativo(prefixo() + ". Referência: " + MesAno(m) +
                                    ". A folha complementar deve ser calculada na referência " + MesAno(proj));
                        continue;
                    }
                    informativo(prefixo() +
                                ". Existe rescisão com projeção de aviso dentro da competência da folha normal "
                                "informada: " +
                                MesAno(m));
                    mes.FDataAumProjecao = rescisao.DataEfeitoAumento;
                } else if (rescisao.Ref > 0 && rescisao.Ref < m) {
                    desligamento(m);
                    continue;
                }
            }
            bool temAnteriores = false;
            ParaCadaLinhaDoColaborador(anteriores, prEmpresa, prColaborador, [&](TDAOFactory &d) {
                if (d.FN("BDREFFN").AsInteger() == m)
                    temAnteriores = true;
            });
            if (!temAnteriores) {
                atencao(prefixo() + ". Referência: " + MesAno(m) + ". Não há folha normal cálculada nessa referência.");
                continue;
            }
            if (mes.ColunaLigada("BDSITEMP")) {
                informativo(prefixo() + ". Referência: " + MesAno(m) +
                            ". A empresa está inativa nessa referência: a competência não será calculada.");
                continue;
            }
            if (mes.ColunaLigada("BDINATIVO")) {
                informativo(prefixo() + ". Referência: " + MesAno(m) +
                            ". Colaborador inativo nessa referência: a competência não será calculada.");
                continue;
            }
            const std::string depois =
                FFolhaCompDAO->TemFolhaComplementar_Comp("BDCODEMP = " + S(prEmpresa), "BDCODCOL = " + S(prColaborador),
                                                         m, FormatDateTime("yyyy-mm-dd", FDataPagFolhaComp), FRefVincFN);
            if (!depois.empty()) {
                informativo(prefixo() + ". Possui folha(s) complementar(es) calculadas para a competência " +
                            MesAno(m));
                continue;
            }
            if (IsPagamentoCalculado() && rescisao.Ref > 0 && rescisao.Ref < FRefVincFN) {
                atencao(prefixo() +
                        ". Processo não realizado pelo Pagamento na folha normal ser posterior ao desligamento (" +
                        Data(rescisao.Data) + ").");
                saida = Saida::Para;
                break;
            }
            if (FOnVerificaFechamentoEsocial) {
                TDateTime referencia = PrimeiroDiaMes(m);
                if (FTipoFolhaComp == 3)
                    referencia = comADC && !adc->FN("BDDTPGTOBRICONV").AsDateTime().IsNull()
                                     ? adc->FN("BDDTPGTOBRICONV").AsDateTime()
                                     : FDataPagFolhaComp;
                if (FOnVerificaFechamentoEsocial(referencia)) {
                    informativo(prefixo() + ". Referência: " + MesAno(m) + ". O período do eSocial de " +
                                MesAno(referencia.Referencia()) + " está fechado: a competência não será calculada.");
                    continue;
                }
            }
            if (rescisao.Ref > 0 && rescisao.Ref == FRefVincFN && !rescisao.DataPagamento.IsNull())
                mes.FDataPagFolhaComp = rescisao.DataPagamento;
        } else {
            AtualizaBarra("", linhaMes, FPassoBarra);
            if (semContrato) {
                if (rescisao.Ref > 0 && rescisao.Ref < m)
                    desligamento(m);
                else
                    naoSelecionado(m);
                continue;
            }
            mes.First();
            const int proj = projecaoNoMes(m);
            if (proj != 0) {
                if (proj == m) {
                    informativo("Existe rescisão com projeção de aviso dentro da competência da folha normal "
                                "informada:\r Data da rescisão: " +
                                Data(rescisao.Data) + "\r" + " Projeção do aviso: " + Data(rescisao.Projecao));
                    FDataAumProjecao = rescisao.DataEfeitoAumento;
                    mes.FDataAumProjecao = FDataAumProjecao;
                } else if (proj < m) {
                    informativo("Colaborador demitido em " + Data(rescisao.Data) + " a competência " + MesAno(m) +
                                " não será calculada, pois a a data de demissão é anterior ao fim do período.");
                    continue;
                } else {
                    informativo("A competência " + MesAno(m) + " será calculada junto com a competência " +
                                MesAno(proj) + ", pois a projeção do aviso indenizado finalizou em " + MesAno(proj) +
                                ".");
                    continue;
                }
            } else if (rescisao.Ref > 0 && rescisao.Ref < m) {
                desligamento(m);
                continue;
            }
        }

        // 12. Calculate the month.
        mes.FExecutaPrepareGravacao = false;
        if (FGridVerbas)
            mes.FSemDiferenca = FGridVerbas->FExecutarSemComplemento;
        mes.FAdicVerbasFN = prRecalcular;
        mes.FFazBaixaCalculo = false;
        if (TIntCalc *ic = mes.GetIntCalc()) {
            // FCalculandoAgrupado stays with the split among takers, whose shares recompute only their
            // IR with it: set on the month's own interpreter, the shares' INSS would not add up.
            ic->FCalculandoRRA = rra;
            if (mes.FCalculoComp13)
                if (TIntCalc *ic13 = mes.FCalculoComp13->GetIntCalc())
                    ic13->FCalculandoRRA = rra;
            if (rra && m % 100 == 12)
                ++ic->FMesesRRA;
        }
        struct MarcaBaixa {
            TCalculo_FolhaComplementar &c;
            ~MarcaBaixa() { c.FFazBaixaCalculo = true; }
        } marca{mes};
        if (!prRecalcular) {
            ExecutaColaboradorCalculo(mes);
        } else if (listaDoGrid) {
            TListaVerbasGrid doMes;
            for (const auto &v : *FGridVerbas->GetListaVerbasGridDetalheCompetencia(false))
                if (v->FReferenciaCalculo == mes.FRefFolhaNormal)
                    *doMes.Add() = *v;
            mes.ExecuteCalc(&doMes);
        } else {
            mes.ExecuteCalc(prListaVerbasGrid);
        }
        SetaInfoCalculo(&mes);
        if (!(FTipoFolhaComp == 3 && GetPagamentoADC() != 0))
            Calcula();
    }
    if (saida == Saida::Para)
        return;

    // 6. The tax step of an agreement payment, over all its months.
    AtualizaBarra("", "Calculando IR e Pensão", ++FPassoBarra);
    if (FTipoFolhaComp == 3 && GetPagamentoADC() > 0)
        Calcula();
    if (FCalculoGeral && FProc)
        FProc->AvancaPrincipal();
}

// --- finishing -----------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::Calcula() {
    if (!FCalculoAgrupado)
        return;
    FRDadosIrDetalhado = TRDadosIRConsulta{};
    if (SomaVerbasCalculosColabCDS(TTipoCalculoIR::tcirTodos, 0, 0, false) == 0)
        return;
    InicializaDAOs(FCodEmp, FCodCol, GetRefCalcIni(), GetRefCalcFim(), FDataPagFolhaComp);
    for (TTipoCalculoIR tipo : {TTipoCalculoIR::tcirNormal, TTipoCalculoIR::tcirRRA}) {
        TIntCalc *ic = GetIntCalc();
        if (!ic)
            break;
        ic->FListaForm.Clear();
        ic->IniciaVariaveis();
        if (SomaVerbasCalculosColabCDS(tipo, 0, 0, true) > 0) {
            CalculaPensaoDependentesCDS(tipo, GetRefCalcIni(), GetRefCalcFim());
            SomaVerbasCalculosColabCDS(tipo, 0, 0, false);
            CalculaIR(tipo);
        }
    }
    AddOnline();
    MontaCacheInfoCalculoAgrupado();
    BaixaCalculo();
    if (FCalculoGeral) {
        CommitCalculo();
    } else {
        SomaVerbasCalculosColabCDS(TTipoCalculoIR::tcirTodos, 0, 0, false);
        SomaBasesFolhaCDS();
        SomaValoresIntCalcCDS();
        PreencheDetalheCalcCDS();
        GetListaVerbasGridPorCompetenciaCDS();
    }
}

void TCalculo_FolhaComplementarAgrupado::InicializaDAOs(int prCodEmp, int prCodCol, int prRefIni, int prRefFim,
                                                        TDateTime prDataPag) {
    (void)prRefFim;
    // This object becomes the employee's calculation in the month of the payment, its selection standing
    // for the first month of the range. The selection loads the register, the company parameters, the
    // contract, the terminations the reinstatements annulled (CarregaDadosRescReintegracao), the vacation
    // references (CarregaDadosFeriasRef), the alimony beneficiaries of the payment month, the dependants
    // (TDependentesColMGR) and the other employments.
    const int mesPagamento = prDataPag.IsNull() ? prRefIni : prDataPag.Referencia();
    FRefFolhaNormal = prRefIni;
    FRefFolhaComp = AnoMesDia(prDataPag);
    FExecutaPrepareGravacao = false;
    TParCalculo filtro;
    filtro.wFiltraRescisoes = 99;
    filtro.wRecalcula = true;
    // The employee is found whatever happened to his contract by the payment: dismissed or transferred.
    FFiltraTransferencias = 99;
    // Every table of the contract's context.
    FTabelasContexto.wColcon = FTabelasContexto.wColcon_vinc = FTabelasContexto.wCol_vinc =
        FTabelasContexto.wColcon_calc = FTabelasContexto.wColcon_fgtsgps = FTabelasContexto.wColcon_mvinc =
            FTabelasContexto.wCol_adm = FTabelasContexto.wCol_calc = FTabelasContexto.wColCon_dia = true;
    const std::string emp = "BDCODEMP = " + S(prCodEmp), col = "BDCODCOL = " + S(prCodCol);
    Select_Calc(this, mesPagamento, emp, col, &FTabelasContexto, filtro, PrimeiroDiaMes(prRefIni),
                UltimoDiaMes(prRefIni));
    First();
    // The acquisition periods are those begun by the payment month: a period opened after the payment
    // has nothing to do with it.
    if (!FDAOFerias)
        FDAOFerias.reset(TFeriasMGR::CreateMgr(nullptr, false));
    FDAOFerias->Select_PeriodoAqu(emp, col, mesPagamento);
    if (TIntCalc *ic = GetIntCalc())
        ic->FPodeCalcularINSSSeNaoEncontrarVerba = false;
}

} // namespace folha
