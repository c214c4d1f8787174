#include "payroll/other/selfemployed/uCalculo_Autonomo.h"

#include "engine/uContratoAutonomo.h"
#include "engine/uIntCalc.h"
#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>

namespace folha {

namespace {

//! A launched figure as a formula: the number with a decimal point ("1234.5").
std::string NumeroFormula(Currency prValor) {
    std::string s = prValor.ToString(4);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

TCalculo_Autonomo::TCalculo_Autonomo(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_Autonomo::~TCalculo_Autonomo() = default;

void TCalculo_Autonomo::Select_Sp_ColCon(const std::string &, const std::string &, const TParCalculo &, TDateTime,
                                         TDateTime) {
    // The one service, the third party in the contract's columns (a third party has no employment: he is
    // admitted on the service and has no salary).
    CommandText(
        SqlContratoDoServico("s.BDCODEMP = ? and s.BDCODTER = ? and s.BDCODSERV = ?", "coalesce(s.BDVALORSERV, 0)"),
        {Variant(FCodEmp), Variant(FCodTer), Variant(FCodServ)});
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TCalculo_Autonomo::SelecionaServico(int prEmp, int prTer, int prServ, TDateTime prDataServ) {
    const int ref = prDataServ.Referencia();
    const bool mesmoMes = GetIntCalc() && FCodEmp == prEmp && FReferencia == ref;
    FCodEmp = prEmp;
    FCodTer = prTer;
    FCodServ = prServ;
    FDataServ = prDataServ;
    if (mesmoMes) {
        // The services of one company and month share the selection: the company's register, items and
        // parameters, the month's tables and the interpreter with its prepared formulas. Only the service's
        // row is read again; CalculaVerbas starts the interpreter afresh on it.
        Conexao().SetContext("W_ANOMES", Variant(ref));
        Select_Sp_ColCon("", "", FFiltro, FDataIni, FDataFim);
        First();
        // The company's automatic write-off setting is read for each service, as its store hands the net pay
        // over by it.
        if (FDAOBaixaAutomatica)
            FDAOBaixaAutomatica->Select_Calculo("BDCODEMP = " + std::to_string(prEmp), ref);
    } else {
        // Another company or month: the earlier selection's managers and interpreter go first.
        FreeCalc();
        delete GetIntCalc(); // it unlinks itself from this calculation
        TParCalculo filtro;
        // The employee readers of the run find nobody: a third party is not an employee, and an employee of
        // the same code must lend him nothing (his included items, vacations or dependants).
        Select_Calc(nullptr, ref, "BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = -1", nullptr, filtro,
                    PrimeiroDiaMes(ref), UltimoDiaMes(ref));
    }
    if (Eof())
        throw EDadosInvalidos("O serviço " + std::to_string(prServ) + " do autônomo " + std::to_string(prTer) +
                              " não está cadastrado na empresa " + std::to_string(prEmp));
    SetInconsistencia(&FErros);
}

TDateTime TCalculo_Autonomo::getDataPagServ() {
    return Eof() || FN("BDDATAPAGSERV").IsNull() ? FDataServ : FN("BDDATAPAGSERV").AsDateTime();
}

int TCalculo_Autonomo::Inteiro(const char *prColuna) {
    if (Eof() || FindField(prColuna) < 0 || FN(prColuna).IsNull())
        return 0;
    return FN(prColuna).AsInteger();
}

TDateTime TCalculo_Autonomo::getHoraServ() {
    if (Eof() || FindField("BDHORASERV") < 0 || FN("BDHORASERV").IsNull())
        return TDateTime();
    return FN("BDHORASERV").AsDateTime();
}

TDateTime TCalculo_Autonomo::getDataContab() {
    if (!Eof() && FindField("BDDATACONTABILIZACAO") >= 0) {
        const TField f = FN("BDDATACONTABILIZACAO");
        if (!f.IsNull() && !Trim(f.AsString()).empty())
            return f.AsDateTime();
    }
    return getDataServ();
}

std::string TCalculo_Autonomo::GetClassificacaoCC() {
    if (Eof() || FindField("BDCTALON") < 0 || FN("BDCTALON").IsNull())
        return "";
    return FN("BDCTALON").AsString();
}

int TCalculo_Autonomo::VerbaDaEmpresa(const std::string &prClassificacao) {
    if (!FDAOVerbaEmp || Eof())
        return 0;
    return FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(GetCODEMP(), GetTipoColaborador(), GetClasse(), false,
                                                         prClassificacao, 0, false, false);
}

bool TCalculo_Autonomo::ArredondaAU() {
    TEmpCalc *emp = GetDAOEmp();
    return emp && !Eof() && emp->SearchKeyRefEmp(GetCODEMP()) && emp->GetArredondaAU();
}

int TCalculo_Autonomo::GetVerbaArredProv() { return ArredondaAU() ? VerbaDaEmpresa("9.001.0.0") : 0; }

int TCalculo_Autonomo::GetVerbaArredDesc() { return ArredondaAU() ? VerbaDaEmpresa("9.001.1.0") : 0; }

TVerbaServicoCalculada TCalculo_Autonomo::CalculaArredondamento(Currency prLiquido) {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador || Eof())
        throw EInternalError("TCalculo_Autonomo.CalculaArredondamento sem serviço selecionado");
    const int provento = GetVerbaArredProv(), desconto = GetVerbaArredDesc();
    if (provento == 0 && desconto == 0)
        return {};
    // The step reads the company's parameters on the service's company, and puts its item among the items.
    GetDAOEmp()->SearchKeyRefEmp(GetCODEMP());
    interpretador->SetVerbasCalc(FVerbas);
    interpretador->CalcArred(prLiquido);
    for (const int verba : {provento, desconto})
        if (const TVerbaCalc *v = verba > 0 ? FVerbas->GetVerba(verba) : nullptr; v && !v->wValor.IsZero())
            return {verba, Currency(), v->wValor, int(TOrVerba::tovVerbEmp)};
    return {};
}

bool TCalculo_Autonomo::GetAcordoInssTerc() { return FServico && FServico->GetAcordoInssTerc(); }

Currency TCalculo_Autonomo::GetPercINSS() { return FServico ? FServico->GetPercINSS() : Currency(); }

Currency TCalculo_Autonomo::GetPercIR() { return FServico ? FServico->GetPercIR() : Currency(); }

Currency TCalculo_Autonomo::GetPercIrTerc() { return FServico ? FServico->GetPercIrTerc() : Currency(); }

bool TCalculo_Autonomo::GetPIRTerc() { return FServico && FServico->GetPIRTerc(); }

std::optional<Currency> TCalculo_Autonomo::GetBaseInssNMultVinc() {
    if (!FServico)
        return std::nullopt;
    return FServico->GetBaseInssNMultVinc();
}

std::optional<Currency> TCalculo_Autonomo::GetValorInssNMultVinc() {
    if (!FServico)
        return std::nullopt;
    return FServico->GetValorInssNMultVinc();
}

std::optional<Currency> TCalculo_Autonomo::GetBaseIrrfNMultVinc() {
    if (!FServico)
        return std::nullopt;
    return FServico->GetBaseIrrfNMultVinc();
}

std::optional<Currency> TCalculo_Autonomo::GetBaseIrrfNMultVinc_SemDesconto() {
    if (!FServico)
        return std::nullopt;
    return FServico->GetBaseIrrfNMultVinc_SemDesconto();
}

std::optional<Currency> TCalculo_Autonomo::GetValorIrrfNMultVinc() {
    if (!FServico)
        return std::nullopt;
    return FServico->GetValorIrrfNMultVinc();
}

std::string TCalculo_Autonomo::getSQLMultiplosContradosINSS(const std::string &prCPF, int, int prRefApuINSS,
                                                            int prCodAutonomo) {
    if (FServico)
        FServico->CarregaApuracaoINSS(prCPF, prRefApuINSS, prCodAutonomo);
    return "";
}

std::string TCalculo_Autonomo::getSQLMultiplosContradosIRRF(const std::string &prCPF, int, int prRefApuIRRF,
                                                            int prCodAutonomo) {
    if (FServico)
        FServico->CarregaApuracaoIRRF(prCPF, prRefApuIRRF, prCodAutonomo);
    return "";
}

bool TCalculo_Autonomo::TemVerbasCongeladas() {
    return TCalculoAutonomoMGR::TemVerbaCongelada(FCodEmp, FCodTer, FCodServ);
}

std::vector<TVerbaServicoCalculada>
TCalculo_Autonomo::CalculaVerbas(const std::vector<TVerbaTerceiro> &prIncluidas,
                                 const std::vector<TVerbaServicoCalculada> &prLancadas, int prVerbaServico) {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador || Eof())
        throw EInternalError("TCalculo_Autonomo.CalculaVerbas sem serviço selecionado");
    FVerbas->Clear();
    // The third party's include list: each item with its own formulas.
    for (const TVerbaTerceiro &t : prIncluidas) {
        TVerbaCalc *v = FVerbas->GetVerba(t.CodVer);
        if (!v)
            v = FVerbas->AddVerba(t.CodVer, {}, {}, {}, {}, {}, TOrVerba::tovTerc, "");
        v->wOrVerba = TOrVerba::tovTerc;
        v->wFormRefAux = t.FormulaRefAux;
        v->wFormRef = t.FormulaRef;
        v->SetwFormVal(t.Formula);
        v->wProp = 0;
    }
    // The items launched for the service: what the clerk typed for the service is the figure, in place of
    // the formula the item was included with; the frozen flags keep it against any formula.
    for (const TVerbaServicoCalculada &l : prLancadas) {
        TVerbaCalc *v = FVerbas->GetVerba(l.Verba);
        if (!v)
            v = FVerbas->AddVerba(l.Verba, {}, {}, {}, {}, {}, TOrVerba::tovPlanLanc, "");
        v->wOrVerba = TOrVerba::tovPlanLanc;
        if (!l.Referencia.IsZero()) {
            v->wFormRef = NumeroFormula(l.Referencia);
            v->wRef = v->wRefInt = l.Referencia;
        }
        if (!l.Valor.IsZero()) {
            v->SetwFormVal(NumeroFormula(l.Valor));
            v->wValor = v->wValorInt = l.Valor;
        }
        v->wIgFormRef = l.IgnForRef;
        v->wIgFormVal = l.IgnForVal;
        v->wProp = 30; // the whole period of the service
    }
    // The service's value, as the company's item pays it: frozen, no formula of the register changes it.
    if (prVerbaServico != 0 && !FVerbas->GetVerba(prVerbaServico)) {
        TVerbaCalc *v = FVerbas->AddVerba(prVerbaServico, {}, {}, {}, {}, {}, TOrVerba::tovVerbEmp, "");
        const Currency valor = getValServ();
        v->SetwFormVal(NumeroFormula(valor));
        v->wValor = v->wValorInt = valor;
        v->wIgFormVal = true;
        v->wProp = 0;
    }
    interpretador->SetVerbasCalc(FVerbas);
    interpretador->FIntegral = true; // a service is paid whole, not by days of the month
    interpretador->SetReferencia(FReferencia);
    // Each service starts the interpreter as the payroll starts it on each employee: nothing of the earlier
    // service's names, taxes or month stays.
    interpretador->Clear();
    interpretador->IniciaVariaveis();
    // The interpreter's dependant count is the third party's IR dependants, not an employee's.
    if (FServico)
        interpretador->FListaForm.Substitui(FReferencia, "depir", Variant(FServico->GetDependentesIR()));
    FErros.Clear();
    std::vector<TVerbaServicoCalculada> r;
    for (int i = 0; i < FVerbas->Count(); ++i) {
        TVerbaCalc *v = FVerbas->GetItem(i);
        const Currency valor = interpretador->ValorDaVerba(v->wVerba);
        if (v->wOrVerba == TOrVerba::tovVerbEmp)
            continue;
        r.push_back({v->wVerba, v->wRef, valor, int(v->wOrVerba), v->wIgFormRef, v->wIgFormVal});
    }
    LancaErros(" não foi calculado: ");
    return r;
}

void TCalculo_Autonomo::LancaErros(const char *prEtapa) {
    if (FErros.CountErros() == 0)
        return;
    std::string texto;
    for (const TInconsistencia &e : FErros.Itens())
        if (e.Tipo == TTipoInconsistencia::tiErro)
            texto += (texto.empty() ? "" : "; ") + e.Texto;
    throw EDadosInvalidos("O serviço " + std::to_string(FCodServ) + " do autônomo " + std::to_string(FCodTer) +
                          prEtapa + texto);
}

TImpostosServico TCalculo_Autonomo::CalculaImpostos(const std::vector<int> &prExcluidas, bool prSemInss) {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador || Eof())
        throw EInternalError("TCalculo_Autonomo.CalculaImpostos sem serviço selecionado");
    // What his exclusions took out is neither paid nor a base.
    for (int i = FVerbas->Count() - 1; i >= 0; --i)
        if (std::find(prExcluidas.begin(), prExcluidas.end(), FVerbas->GetItem(i)->wVerba) != prExcluidas.end())
            FVerbas->Delete(i);
    // The taxes afresh on the final items: a formula may have read them before the exclusions.
    interpretador->LimpaFormulasImpostos();
    FErros.Clear();
    interpretador->pCalcINSS();
    const int ref = interpretador->FReferencia;
    if (prSemInss)
        for (const char *nome : {"baseinss", "valorinssn", "aliqinssn", "baseinsscalcMV", "valorinsscalcMV"})
            interpretador->FixaValorNoCache(ref, nome, Currency());
    interpretador->IniciaVariaveisIR(); // no rate kept from a pass a formula asked for before the exclusions
    interpretador->pCalcIR();
    LancaErros(" não teve os impostos calculados: ");
    TImpostosServico r;
    r.BaseInssServico = interpretador->FBaseInssServico;
    r.BaseInss = interpretador->fValorInssFormula("baseinss");
    r.Inss = interpretador->fValorInssFormula("valorinssn");
    r.AliqInss = interpretador->fValorInssFormula("aliqinssn");
    r.BaseInssOutros = interpretador->fValorInssFormula("baseinsscalcMV");
    r.InssOutros = interpretador->fValorInssFormula("valorinsscalcMV");
    r.BaseIrrf = interpretador->fValorIRFormula("basebrutair");
    r.Irrf = interpretador->fValorIRFormula("valorirn");
    r.Ir = interpretador->FValoreIRCalculadosFN;
    return r;
}

bool TCalculo_Autonomo::CondicaoExclusao(const TVerbaTerceiro &prExclusao) {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador || Eof())
        throw EInternalError("TCalculo_Autonomo.CondicaoExclusao sem serviço selecionado");
    // The condition runs on an item of the excluded code, as the exclusions of the payroll do.
    TVerbaCalc regra(prExclusao.CodVer, FDAOVerbaEmp ? FDAOVerbaEmp->GetDadosVerba(prExclusao.CodVer) : nullptr);
    const std::string fonte = interpretador->Source;
    try {
        interpretador->Run(&regra, prExclusao.Formula);
    } catch (const Exception &e) {
        interpretador->Source = fonte;
        throw EDadosInvalidos("Erro na condição da verba não. Verba: " + std::to_string(prExclusao.CodVer) +
                              ". Condição: " + Trim(prExclusao.Formula) + ". Erro: " + e.what());
    }
    interpretador->Source = fonte;
    return interpretador->FVResult.AsBoolean();
}

void TCalculo_Autonomo::Select_Calc(TComponent *, const TCondicoesAutonomo &prCondicoes, TTabelasCalculo *prTabCalc,
                                    const TParCalculo &prFiltroCalc, TDateTime prDataIni, TDateTime prDataFim,
                                    const TObjCalcAutonomoMemory *prObjCalcMemory) {
    if (prTabCalc) {
        prTabCalc->wColcon = prTabCalc->wColcon_vinc = prTabCalc->wCol_vinc = prTabCalc->wColcon_calc = true;
        prTabCalc->wColcon_fgtsgps = prTabCalc->wColcon_mvinc = prTabCalc->wCol_adm = prTabCalc->wCol_calc = true;
        prTabCalc->wColCon_dia = prTabCalc->wColcon_doc = true;
    }
    FRecalcula = prFiltroCalc.wRecalcula;
    const int ref = prDataFim.Days() != 0 ? prDataFim.Referencia() : 0;
    Select_Sp_ColCon(ref, prCondicoes, prDataIni, prDataFim, prTabCalc, prFiltroCalc, prObjCalcMemory);
    // The selected services' stored calculations, read once: a service's existence test asks no statement.
    if (!FDAOCalcAutonomo)
        FDAOCalcAutonomo = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    if (prObjCalcMemory) {
        TCondicoesAutonomo um;
        um.CodEmp = prObjCalcMemory->CodEmp;
        um.Terceiros = {prObjCalcMemory->CodTer};
        um.CodServ = prObjCalcMemory->CodServ;
        FDAOCalcAutonomo->Select_Calc(CondicoesServicosAutonomo(um, TDateTime(), TDateTime(), -1));
    } else {
        TDateTime ini = prDataIni, fim = prDataFim;
        if ((ini.Days() == 0 || fim.Days() == 0) && ref > 0) {
            ini = PrimeiroDiaMes(ref);
            fim = UltimoDiaMes(ref);
        }
        FDAOCalcAutonomo->Select_Calc(CondicoesServicosAutonomo(prCondicoes, ini, fim, FFiltroLoteImportacao));
    }
    FValorServico = prObjCalcMemory ? prObjCalcMemory->Valor : Currency();
}

void TCalculo_Autonomo::Select_Sp_ColCon(int prRef, const TCondicoesAutonomo &prCondicoes, TDateTime prDataInicial,
                                         TDateTime prDataFinal, TTabelasCalculo *prTabelas,
                                         const TParCalculo &prFiltroCalc,
                                         const TObjCalcAutonomoMemory *prObjCalcMemory) {
    FBasesINSS.Clear();
    FBasesIR.Clear();
    const TSqlParametrizado sql =
        prObjCalcMemory ? TColaborador::SQLConsultaAutonomoMemory(*prObjCalcMemory)
                        : TColaborador::SQLConsultaAutonomo(prRef, prCondicoes, prDataInicial, prDataFinal, prTabelas,
                                                            prFiltroCalc, FFiltroLoteImportacao, true);
    FServicosSelecionados.clear();
    for (const auto &row : Conexao().Query(sql.Sql, sql.Params).rows) {
        TServicoSelecionado s;
        s.CodEmp = row[0].AsInteger();
        s.CodTer = row[1].AsInteger();
        s.CodServ = row[3].AsInteger();
        s.Nome = row[4].IsNull() ? "" : row[4].AsString();
        s.DataServ = row[9].IsNull() ? TDateTime() : row[9].AsDateTime();
        s.DataPag = row[10].IsNull() ? TDateTime() : row[10].AsDateTime();
        s.Valor = row[13].AsCurrency();
        FServicosSelecionados.push_back(std::move(s));
    }
}

bool TCalculo_Autonomo::ServicoACalcular(int prEmp, int prTer, int prServ) {
    return FRecalcula || !FDAOCalcAutonomo || !FDAOCalcAutonomo->CalculoCarregado(prEmp, prTer, prServ);
}

TItemsBaseServicos *TBasesServicos::Add() {
    FItems.push_back(std::make_unique<TItemsBaseServicos>());
    return FItems.back().get();
}

TItemsBaseServicos *TBasesServicos::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("List index is out of bound (TBasesServicos.GetItem)");
    return FItems[static_cast<size_t>(prIndex)].get();
}

void TBasesServicos::SetItem(int prIndex, std::unique_ptr<TItemsBaseServicos> prItem) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("List index is out of bound (TBasesServicos.SetItem)");
    FItems[static_cast<size_t>(prIndex)] = std::move(prItem);
}

TItemsBaseServicos *TBasesServicos::GetItemBase(int prCodEmp, int prCodAut) const {
    for (const auto &i : FItems)
        if (i->FCodEmp == prCodEmp && i->FCodAut == prCodAut)
            return i.get();
    return nullptr;
}

TItemsBaseServicos *TBasesServicos::GetItemBase(int prCodEmp, int prCodAut, TDateTime prDataServ, int prCodServ) const {
    for (const auto &i : FItems)
        if (i->FCodEmp == prCodEmp && i->FCodAut == prCodAut &&
            (i->FDataServ < prDataServ || (i->FDataServ == prDataServ && i->FCodServ < prCodServ)))
            return i.get();
    return nullptr;
}

} // namespace folha
