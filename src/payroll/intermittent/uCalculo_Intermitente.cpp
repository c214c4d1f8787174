#include "payroll/intermittent/uCalculo_Intermitente.h"

#include "payroll/intermittent/uRateioFolhaTomadorIntermitente.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uFolhaIntDBMGR.h"
#include "engine/uFolhaNormalGravada.h"
#include "engine/uIntCalc.h"
#include "foundation/uFichaIRRFMGR.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uSelecaoContratos.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <set>

namespace folha {

TCalculo_Intermitente::~TCalculo_Intermitente() = default;

void TCalculo_Intermitente::AfterCreate(TComponent *prOwner) {
    TCalculo_FolhaNormal::AfterCreate(prOwner);
    FDAOFolhaIntGravacao.reset(TFolhaIntermitenteMGR::CreateMgr(nullptr, true));
    FDAOFolhaIntConsulta.reset(TFolhaIntermitenteMGR::CreateMgr(nullptr, false));
    FDAOPLANLANCINT.reset(TSQLMGR::CreateMgr(nullptr));
    FFiltroContrato = 0;
    FDataPgtoContrato = TDateTime();
}

// --- payment date ------------------------------------------------------------------------------------------

void TCalculo_Intermitente::CalculaDataPgto() {
    FDataPgtoContrato = DemitidoNoMes() ? GetDataRescisao() : FN("BDDATAPAGTI").AsDateTime();
}

TDateTime TCalculo_Intermitente::GetDataPgtoContrato() {
    return DemitidoNoMes() ? GetDataPagRescisao() : FDataPgtoContrato;
}

int TCalculo_Intermitente::GetRefIRRF() {
    return FDataPgtoContrato.IsNull() ? FReferencia : FDataPgtoContrato.Referencia();
}

TConvocacao TCalculo_Intermitente::Convocacao() {
    return {FN("BDCODCONTTI").AsInteger(), GetDataInicio(), GetDataFinal(), FDataPgtoContrato};
}

TArrayCurrency TCalculo_Intermitente::InssMesAnterior() {
    return InssConvocacoesAnteriores(*FDAOFolhaInt, GetCODEMP(), GetCODCOL(), Convocacao().Codigo, FReferencia,
                                     FDataPgtoContrato);
}

void TCalculo_Intermitente::SelectDaoBasesIrMes(const std::string &, const std::string &) {
    if (!FDAOBasesIRMes || !FDAOFolhaInt)
        return;
    // The convocations taxed before this one as IR records of the month's normal payroll (type 1) and
    // of its 13th salary (type 10), paid on their payment dates and processed before this run. The tax
    // takes all the income paid in its month (Lei 7.713/1988, art. 7º), so a convocation of the month
    // before paid in this one's month counts, and one of this month paid in another month does not.
    const std::string linha = "select cast(? as integer) BDCODEMP, cast(? as integer) BDCODCOL, cast(? as integer) "
                              "BDTIPOCALCFIR, cast(? as integer) BDREFFIR, cast(? as integer) BDREFIRFIR, "
                              "cast(? as date) BDDATAFIR, cast('1900-01-01' as date) BDDATAPROC, cast('00:00:00' as "
                              "time) BDHORAPROC, cast(? as numeric(18,4)) BDBASEIRFIR, cast(0 as numeric(18,4)) "
                              "BDPREVPRIVFIR, cast(? as numeric(18,4)) BDVALIRFIR, cast(? as numeric(18,4)) "
                              "BDVALINSSFIR, cast(0 as numeric(18,4)) BDPENALIM, cast(? as integer) BDCODCONTTI, 0 "
                              "BDVERCALCRRA, 0 BDCODTCA from RDB$DATABASE";
    std::string sql;
    std::vector<Variant> params;
    const int e = GetCODEMP(), c = GetCODCOL();
    const auto junta = [&](int prTipo, const TQRHF_EMP_TFOLHAINTMGR::TConvocacaoCalculada &prConv, Currency prBase,
                           Currency prIR, Currency prInss) {
        sql += (sql.empty() ? "" : " union all ") + linha;
        params.insert(params.end(), {Variant(e), Variant(c), Variant(prTipo), Variant(prConv.Ref),
                                     Variant(prConv.DataPag.Referencia()), Variant(prConv.DataPag), Variant(prBase),
                                     Variant(prIR), Variant(prInss), Variant(prConv.Contrato)});
    };
    for (const auto &conv :
         FDAOFolhaInt->ConvocacoesAnteriores(e, c, Convocacao().Codigo, FReferencia, FDataPgtoContrato, GetRefIRRF())) {
        junta(1, conv, conv.BaseIR, conv.IR, conv.Inss);
        if (!conv.BaseIR13.IsZero() || !conv.IR13.IsZero())
            junta(10, conv, conv.BaseIR13, conv.IR13, conv.Inss13);
    }
    if (sql.empty()) {
        // No convocation before this one: the records' columns with no rows.
        TQRHF_EMP_TFOLHAINTMGR::TConvocacaoCalculada nenhuma;
        nenhuma.DataPag = TDateTime::EncodeDate(1900, 1, 1);
        junta(1, nenhuma, Currency(), Currency(), Currency());
        sql += " where 1 = 0";
    }
    FDAOBasesIRMes->CommandText(sql, params);
}

// --- pay items ---------------------------------------------------------------------------------------------

void TCalculo_Intermitente::BeforeCalcula(bool &prContinuaCalculo) {
    CalculaDataPgto();
    // The normal payroll's look for a stored month does not apply: a convocation is stored on its own.
    const bool recalcula = FRecalcula;
    FRecalcula = true;
    TCalculo_FolhaNormal::BeforeCalcula(prContinuaCalculo);
    FRecalcula = recalcula;
    // A termination paid by the month's normal payroll (`folha rescisao`) took the notice and the fine on
    // the convocations stored before it: a convocation of its month calculated after it would be left out
    // of them, and would pay the termination's items again.
    if (prContinuaCalculo && DemitidoNoMes() && FolhaNormalGravada(GetCODEMP(), GetCODCOL(), FReferencia)) {
        prContinuaCalculo = false;
        if (FInconsistencias) {
            const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
            FInconsistencias->Add_Erro(
                "Empresa: " + emp + ", Colaborador: " + col + " - " + GetNOMCOL() + ", convocação " +
                    std::to_string(Convocacao().Codigo) + ": a rescisão de " +
                    FormatDateTime("dd/mm/yyyy", GetDataRescisao()) +
                    " já está calculada e o seu aviso e a sua multa não contam esta convocação; exclua a folha "
                    "do mês da rescisão (folha excluir), calcule a convocação e faça a rescisão de novo.",
                TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
        }
        return;
    }
    if (prContinuaCalculo && !FRecalcula &&
        FDAOFolhaIntConsulta->TemFolhaNoMes(GetCODEMP(), GetCODCOL(), Convocacao().Codigo, FReferencia))
        prContinuaCalculo = false;
}

void TCalculo_Intermitente::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo_FolhaNormal::AfterAddVerbasEspelho(prVerbas);
    if (!prVerbas)
        return;
    for (const char *classe : {"0.800.6.0", "0.800.6.1", "0.800.6.2"}) {
        const int verba = GetVerbaClassificacao(classe);
        if (verba != 0 && !prVerbas->GetVerba(verba))
            prVerbas->AddVerba(verba, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovVerbEmp,
                               "");
    }
}

void TCalculo_Intermitente::AdicionaVerbasPlanilha(int prEmp, int prCol, TVerbasCalc *prVerbas) {
    if (!prVerbas || !FDAOPLANLANCINT)
        return;
    FDAOPLANLANCINT->CommandText("select BDCODVER, coalesce(BDREFERENCIA, 0) BDREFERENCIA, coalesce(BDVALOR, 0) "
                                 "BDVALOR from QRH_BASE_TPLA_TCONTRATO where BDCODEMP = ? and BDCODCOL = ? and "
                                 "BDCODCONTTI = ? order by BDCODVER",
                                 {Variant(prEmp), Variant(prCol), Variant(Convocacao().Codigo)});
    for (FDAOPLANLANCINT->First(); !FDAOPLANLANCINT->Eof(); FDAOPLANLANCINT->Next()) {
        TVerbaCalc *v = AplicaLinhaPlanilha(prVerbas, FDAOPLANLANCINT->FN("BDCODVER").AsInteger(),
                                            Arredonda(FDAOPLANLANCINT->FN("BDREFERENCIA").AsCurrency(), 2),
                                            Arredonda(FDAOPLANLANCINT->FN("BDVALOR").AsCurrency(), 2), false, false,
                                            false, 0, FDataPgtoContrato, false);
        // The item covers the convocation's service, not the month.
        if (v && !GetDataInicio().IsNull() && !GetDataFinal().IsNull()) {
            const TDateTime ini = std::max(GetDataInicio(), PrimeiroDiaMes(FReferencia));
            const TDateTime fim = std::min(GetDataFinal(), UltimoDiaMes(FReferencia));
            v->wProp = int(fim.DateNumber() - ini.DateNumber()) + 1;
        }
    }
}

void TCalculo_Intermitente::AfterCalcula(bool prContinuaCalculo) {
    // The detail lines of the employee's earlier convocation in the batch were stored with it: this
    // convocation's lines start afresh (their numbers would repeat those).
    if (FDAODetalhe && !IsEmpty() && !Eof()) {
        TDAOFactory &d = *FDAODetalhe;
        const int emp = GetCODEMP(), col = GetCODCOL();
        d.First();
        while (!d.Eof())
            if (d.FN("BDCODEMP").AsInteger() == emp && d.FN("BDCODCOL").AsInteger() == col)
                d.Delete();
            else
                d.Next();
    }
    TCalculo_FolhaNormal::AfterCalcula(prContinuaCalculo);
    if (!FVerbas)
        return;
    for (const auto &v : *FVerbas) {
        if (!v->ClaVer("0.030.1.0") || v->wValor.IsZero())
            continue;
        const Currency resto = v->wValor - ValorConvocacoesAnteriores(v->wVerba);
        v->wValor = resto < Currency() ? Currency() : resto;
    }
}

Currency TCalculo_Intermitente::ValorConvocacoesAnteriores(int prVerba) {
    const int e = GetCODEMP(), c = GetCODCOL(), conv = Convocacao().Codigo;
    Currency total;
    std::set<int> doLote;
    for (const TConvocacaoDoLote &l : FConvocacoesLote) {
        if (l.Emp != e || l.Col != c || l.Ref != FReferencia || l.Contrato >= conv)
            continue;
        doLote.insert(l.Contrato);
        const auto it = l.Itens.find(prVerba);
        if (it != l.Itens.end())
            total += it->second;
    }
    TSQLMGR::Emprestimo q;
    // Stored whole or per service taker (the shares' items add up to the convocation's).
    q->CommandText("select BDCODCONTTI, sum(BDVALVFN) from " + SqlItensConvocacoes() +
                       " V where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDCODCONTTI < ? and BDCODVER = ? "
                       "group by BDCODCONTTI",
                   {Variant(e), Variant(c), Variant(FReferencia), Variant(conv), Variant(prVerba)});
    for (q->First(); !q->Eof(); q->Next())
        if (!doLote.count(q->Fields(0).AsInteger()))
            total += q->Fields(1).AsCurrency();
    return total;
}

// --- earlier convocations of the month ---------------------------------------------------------------------

namespace {

//! Sums, per element, the header expressions of the employee's stored convocations of the month with a
//! code lower than prContrato (any when 0) paid no later than prDataPag, and the same figures of the
//! open batch's convocations (which replace their stored results), leaving out the codes of prFora.
TArrayCurrency SomaConvocacoesAnteriores(const std::vector<TCalculo_Intermitente::TConvocacaoDoLote> &prLote,
                                         TArrayCurrency TCalculo_Intermitente::TConvocacaoDoLote::*prCampo,
                                         const std::vector<std::string> &prExpressoes, int prEmp, int prCol,
                                         int prContrato, int prRef, TDateTime prDataPag, const std::vector<int> &prFora,
                                         size_t prTamanho) {
    TArrayCurrency somas(prTamanho, Currency());
    const auto conta = [&](int prCodigo, TDateTime prPagamento) {
        return (prContrato == 0 || prCodigo < prContrato) && !(prPagamento > prDataPag) &&
               std::find(prFora.begin(), prFora.end(), prCodigo) == prFora.end();
    };
    std::set<int> doLote;
    for (const auto &l : prLote) {
        if (l.Emp != prEmp || l.Col != prCol || l.Ref != prRef)
            continue;
        doLote.insert(l.Contrato);
        if (!conta(l.Contrato, l.DataPag))
            continue;
        const TArrayCurrency &v = l.*prCampo;
        for (size_t i = 0; i < v.size() && i < somas.size(); ++i)
            somas[i] += v[i];
    }
    std::string colunas;
    for (const std::string &x : prExpressoes)
        colunas += ", " + x;
    // Stored whole or per service taker (a row per share, the shares adding up to the convocation).
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODCONTTI, BDDATAPGTOFN" + colunas + " from " + SqlCabecalhosConvocacoes() +
                       " FN where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                   {Variant(prEmp), Variant(prCol), Variant(prRef)});
    for (q->First(); !q->Eof(); q->Next()) {
        const int codigo = q->Fields(0).AsInteger();
        if (doLote.count(codigo) || !conta(codigo, q->Fields(1).AsDateTime()))
            continue;
        for (size_t i = 0; i < prExpressoes.size() && i < somas.size(); ++i)
            somas[i] += q->Fields(int(i) + 2).AsCurrency();
    }
    return somas;
}

} // namespace

void TCalculo_Intermitente::FgtsMesAnterior(int prCodEmp, int prCodCol, int prContrato, int prRef, TDateTime prDataPag,
                                            TArrayCurrency &prACurrency, int,
                                            const std::vector<int> &prListaContratos) {
    prACurrency = SomaConvocacoesAnteriores(FConvocacoesLote, &TConvocacaoDoLote::Fgts,
                                            {"coalesce(BDBFGTSFN, 0) + coalesce(BDBFGTSFEFN, 0)",
                                             "coalesce(BDFGTSFN, 0) + coalesce(BDFGTSFEFN, 0)",
                                             "coalesce(BDBFGTS13FN, 0)", "coalesce(BDFGTS13FN, 0)"},
                                            prCodEmp, prCodCol, prContrato, prRef, prDataPag, prListaContratos, 10);
}

void TCalculo_Intermitente::SalFamMesAnterior(TArrayCurrency &prACurrency) {
    prACurrency = SomaConvocacoesAnteriores(FConvocacoesLote, &TConvocacaoDoLote::SalFam,
                                            {"coalesce(BDBSALFAMFN, 0)", "coalesce(BDSALFAMFN, 0)"}, GetCODEMP(),
                                            GetCODCOL(), Convocacao().Codigo, FReferencia, FDataPgtoContrato, {}, 2);
}

bool TCalculo_Intermitente::TemVerbasCongeladas() {
    return FDAOFolhaIntConsulta->TemVerbaCongelada(GetCODEMP(), GetCODCOL(), Convocacao().Codigo, FReferencia);
}

// --- storage -----------------------------------------------------------------------------------------------

void TCalculo_Intermitente::PrepareGravacao() {
    TCalculo_FolhaNormal::PrepareGravacao();
    FDAOFolhaIntGravacao->PrepareGravacao();
}

void TCalculo_Intermitente::pCriaObjRateio() { FRateio = TRateioFolhaTomadorIntermitente::CreateMgr2(nullptr); }

void TCalculo_Intermitente::PostCalculo() {
    FColaboradorGravado = false;
    TResultadoFolhaNormal r = MontaResultado();
    const TConvocacao conv = Convocacao();
    // The family-allowance base is taken with the month's earlier convocations; the header keeps the
    // convocation's own, so that the next convocation adds each one once.
    TArrayCurrency salFamAnterior;
    SalFamMesAnterior(salFamAnterior);
    r.BaseSF -= salFamAnterior[0];
    int tipoBaixa = 6;
    if (FRateio && FRateio->TemRateio()) {
        // Split among service takers: the shares are the convocation's payroll.
        FTemTomadores = true;
        FRateio->FInconsistencias = FInconsistencias;
        FRateio->SetContabilizacao(FContabilizacao.get());
        if (!FRateio->PostCalculo())
            return;
        tipoBaixa = 7;
    } else {
        FTemColaboradores = true;
        FDAOFolhaIntGravacao->SetContabiliza(FContabilizacao.get());
        FDAOFolhaIntGravacao->FInconsistencias = FInconsistencias;
        if (!FDAOFolhaIntGravacao->PostFolhaIntermitente(this, r, conv))
            return;
    }
    TConvocacaoDoLote lote;
    lote.Emp = GetCODEMP(), lote.Col = GetCODCOL(), lote.Ref = FReferencia, lote.Contrato = conv.Codigo;
    lote.DataPag = conv.Pagamento;
    lote.Fgts = {r.BaseFGTS + r.BaseFGTSFeFol, r.ValFGTS + r.ValFGTSFeFol, r.BaseFGTS13, r.ValFGTS13};
    lote.SalFam = {r.BaseSF, r.ValorSFVerba};
    for (const auto &v : *FVerbas)
        lote.Itens[v->wVerba] += v->wValor;
    FConvocacoesLote.push_back(lote);
    FColaboradorGravado = true;
    // The next convocations of the employee in this batch are taxed with this one.
    TQRHF_EMP_TFOLHAINTMGR::TConvocacaoCalculada c;
    c.Emp = GetCODEMP(), c.Col = GetCODCOL(), c.Ref = FReferencia, c.Contrato = conv.Codigo;
    c.DataPag = conv.Pagamento;
    c.BaseInss = r.BaseINSS + r.BaseINSSFeFol;
    c.Inss = r.ValINSS + r.ValINSSFeFol;
    c.Inss13 = r.ValINSS13 < Currency() ? Currency() : r.ValINSS13;
    c.IR = r.ValIR;
    c.IR13 = r.ValIR13;
    // The taxable items before the deductions (signed); the INSS withheld is deducted by IR itself.
    for (const auto &v : *FVerbas) {
        std::array<Currency, 3> &item = c.Itens[v->wVerba];
        item[0] += v->wValor, item[1] += v->wRef, item[2] += v->wRefAux;
        if (v->ClaVer("9.010.0"))
            continue;
        const Currency valor = v->GetSomaValor();
        if (v->GetINSSVer() == 3)
            c.BaseInss13 += valor;
        if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal)
            c.BaseIR += valor;
        else if (v->GetIRVer() == TVerbaIncidencia::vi13_Salario)
            c.BaseIR13 += valor;
    }
    FDAOFolhaInt->FCalculadasLote.push_back(c);
    // The expense of the convocation for the financial module.
    TIntCalc *interpretador = GetIntCalc();
    const Currency liquido = interpretador ? interpretador->GetLiquido() : Currency();
    GravaBaixaConvocacao(conv.Codigo, liquido, tipoBaixa);
    AvisaConvocacoesPosteriores(conv);
    if (liquido > Currency()) {
        TDadosProcessoConciliado d;
        d.TipoProcesso = 14;
        d.CodEmp = GetCODEMP();
        d.DataEmissao = WP_DATA_ATUAL();
        d.DataVencimento = conv.Pagamento;
        d.RefInicial = d.RefFinal = FReferencia;
        d.Valor = liquido;
        d.CodCol = GetCODCOL();
        // The expense pays the convocation's payroll, not the month's normal payroll.
        d.CodContrato = conv.Codigo;
        d.SetRefFNInt(FReferencia);
        d.GeraDespesa = true;
        FDespesasLote.push_back(d);
    }
}

void TCalculo_Intermitente::AvisaConvocacoesPosteriores(const TConvocacao &prConvocacao) {
    if (!FInconsistencias || prConvocacao.Pagamento.IsNull())
        return;
    // Without the filter the run calculates the month's later convocations too, after this one; those of
    // another month paid in this one's month of payment took its income tax all the same.
    const int refPagamento = prConvocacao.Pagamento.Referencia();
    TSQLMGR::Emprestimo q;
    // Stored whole or per service taker.
    q->CommandText(
        "select distinct BDCODCONTTI from " + SqlCabecalhosConvocacoes() +
            " FN where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI > ? and BDDATAPGTOFN >= ? and (" +
            std::string(FFiltroContrato != 0 ? "BDREFFN = ? or " : "") +
            "(BDREFFN <> ? and BDDATAPGTOFN between ? and ?)) order by BDCODCONTTI",
        FFiltroContrato != 0
            ? std::vector<Variant>{Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(prConvocacao.Codigo),
                                   Variant(prConvocacao.Pagamento), Variant(FReferencia), Variant(FReferencia),
                                   Variant(PrimeiroDiaMes(refPagamento)), Variant(UltimoDiaMes(refPagamento))}
            : std::vector<Variant>{Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(prConvocacao.Codigo),
                                   Variant(prConvocacao.Pagamento), Variant(FReferencia),
                                   Variant(PrimeiroDiaMes(refPagamento)), Variant(UltimoDiaMes(refPagamento))});
    std::string codigos;
    for (q->First(); !q->Eof(); q->Next())
        codigos += (codigos.empty() ? "" : ", ") + q->Fields(0).AsString();
    if (codigos.empty())
        return;
    const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
    FInconsistencias->Add_Atencao("Empresa: " + emp + ", Colaborador: " + col + " - " + GetNOMCOL() + ", convocação " +
                                      std::to_string(prConvocacao.Codigo) + ": as convocações gravadas " + codigos +
                                      " foram tributadas com o cálculo anterior desta; calcule-as de novo.",
                                  TCategoriaInconsistencia{"Empresa: " + emp, "Colaborador: " + col});
}

void TCalculo_Intermitente::GravaBaixaConvocacao(int prConvocacao, Currency prLiquido, int prTipoCalc) {
    if (!FDAOBaixaAux)
        return;
    FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), FReferencia, prTipoCalc, prLiquido);
    FDAOBaixaAux->Edit();
    FDAOBaixaAux->FN("BDCODCONTTI").SetValue(Variant(prConvocacao));
    FDAOBaixaAux->Post();
    // The online plan of the company's accounting (read for the convocation's postings).
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> &conf = FDAOFolhaIntGravacao->FConfiguracao;
    if (!conf) {
        conf = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
        conf->SelectPlanoConfigEmp(GetCODEMP(), 2, FReferencia, false, 1, GetPlanoCentrosDeCustos(), true);
    }
    RegistraBaixaAutomatica(*this, *FDAOBaixaAux, conf->GetCODPLANOONLINE(),
                            DemitidoNoMes() ? "bdcredresc" : "bdCREDFN", false, prConvocacao);
}

void TCalculo_Intermitente::CommitCalculo() {
    if (!LoteConfere()) {
        DlgWarOk("O valor para contabilização não confere.\rDébito: " + FContabilizacao->FValor_Debito.ToString(2) +
                     "\rCrédito: " + FContabilizacao->FValor_Credito.ToString(2),
                 0);
        RollbackCalculo();
        return;
    }
    TListaScript lista;
    if (FTemColaboradores)
        lista.AddAll(*FDAOFolhaIntGravacao->CommitFolhaScript());
    if (FTemTomadores && FRateio)
        lista.AddAll(*FRateio->CommitCalculoScript());
    lista.AddAll(*ScriptGravaComp13());
    if (FDAOBaixaAux && FDAOBaixaAux->FieldCount() > 0)
        lista.AddAll(*FDAOBaixaAux->GetInsertListaScript({}));
    if (GetPastaSalvaTexto())
        SalvaTextoArquivoProjeto("ContabGeralFolhaInt.sql", lista.Text());
    try {
        FContabilizacao->Contabilizar(lista);
    } catch (...) {
        // Nothing of the batch was written: its rows and postings are dropped with it.
        RollbackCalculo();
        throw;
    }
    EntregaLoteAoFinanceiro(this, FDespesasLote, FListaProcessoConciliado, FDAOBaixaAux.get(),
                            [this] { RollbackCalculo(); });
}

void TCalculo_Intermitente::RollbackCalculo() {
    FDAOFolhaIntGravacao->RollbackFolha();
    if (FDAOFolhaInt)
        FDAOFolhaInt->FCalculadasLote.clear();
    FConvocacoesLote.clear();
    TCalculo_FolhaNormal::RollbackCalculo();
}

} // namespace folha
