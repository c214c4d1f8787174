#include "reports/uCalcRelMedias.h"

#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "foundation/uAquisicaoDoMes.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uColConMGR.h"
#include "platform/ombrel/uHistAumentoMGR.h"

#include <algorithm>
#include <map>
#include <set>

namespace folha {

TCalcRelMedias::~TCalcRelMedias() {
    delete FDAOColCon;
    delete FDAOHistAum;
}

bool TCalcRelMedias::Inicializa() {
    TCalculo::Inicializa();
    return true;
}

void TCalcRelMedias::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    FDAOColCon = TColConMGR::CreateMgrMedias(nullptr);
    FTipoMediaAtual = TTipoCalculoRH::tcalcMedias;
    FDAOHistAum = THistAumentoMGR::CreateMgr(nullptr, false);
}

TDateTime TCalcRelMedias::GetDataPagamento() { return PrimeiroDiaMes(FReferencia); }

bool TCalcRelMedias::SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol,
                                         const TParCalculo & /*prFiltro*/, TDateTime &prDataFim, TDateTime &prDataIni) {
    const TDateTime admissao = GetMenorDataAdmissao(prCodEmp, prCodCol);
    const int ano = FReferencia / 100;
    prDataIni = admissao.IsNull() ? TDateTime::EncodeDate(ano, 1, 1) : admissao;
    prDataFim = TDateTime::EncodeDate(ano, 12, 31);
    if (FMedias) {
        FMedias->FAnoComp13 = FAnoComp13;
        FMedias->FRefRescisao = FRefRescisao;
    }
    return true;
}

TDateTime TCalcRelMedias::GetMenorDataAdmissao(const std::string &prCodEmp, const std::string &prCodCol) {
    // The contracts of the companies read once, each marked when the employee condition selects it; the
    // earliest admission of the selected ones and of the other contracts of their people (same CPF, same
    // company) is found in one pass. A join of the contracts with themselves on the code or the CPF
    // compared every contract with every other: its time grew with the square of the company's size.
    std::string where;
    if (const std::string e = CondicaoCodigos(prCodEmp, "BDCODEMP", "s"); !e.empty())
        where = " where " + e;
    const std::string c = CondicaoCodigos(prCodCol, "BDCODCOL", "s");
    FDAOColCon->CommandText("select s.BDCODEMP, coalesce(s.BDCPFCOL, '') BDCPFCOL, s.BDDATAADMCOL, " +
                            (c.empty() ? std::string("1") : "case when " + c + " then 1 else 0 end") +
                            " SELECIONADO from QRH_EMP_TCOLCON s" + where);
    TSQLMGR &d = *FDAOColCon;
    std::set<std::pair<int, std::string>> pessoas;
    TDateTime menor;
    const auto considera = [&menor](const TField &prData) {
        if (!prData.IsNull() && (menor.IsNull() || prData.AsDateTime() < menor))
            menor = prData.AsDateTime();
    };
    for (d.First(); !d.Eof(); d.Next())
        if (d.Fields(3).AsInteger() == 1) {
            considera(d.Fields(2));
            if (!Trim(d.Fields(1).AsString()).empty())
                pessoas.emplace(d.Fields(0).AsInteger(), d.Fields(1).AsString());
        }
    for (d.First(); !d.Eof() && !pessoas.empty(); d.Next())
        if (pessoas.count({d.Fields(0).AsInteger(), d.Fields(1).AsString()}))
            considera(d.Fields(2));
    return menor;
}

bool TCalcRelMedias::Search_AumSalarialRelMedias(int prCodEmp, int prCodCol, int prRef) {
    return FDAOHistAum->Search_AumentoSalarial(prCodEmp, prCodCol, prRef, TDateTime());
}

Currency TCalcRelMedias::SalMes_Calc() {
    const TTipoCalculoRH t = FTipoMediaAtual;
    if (t == TTipoCalculoRH::tcalcComplemento13 || t == TTipoCalculoRH::tcalcFerias ||
        t == TTipoCalculoRH::tcalcRescisao || t == TTipoCalculoRH::tcalcMedias) {
        if (!FNaoMudarSalario && Search_AumSalarialRelMedias(GetCODEMP(), GetCODCOL(), FReferencia))
            return FDAOHistAum->GetSALBASEHAUM();
    }
    return TCalculo::SalMes_Calc();
}

TIntCalc *TCalcRelMedias::Interpretador() { return dynamic_cast<TIntCalc *>(GetParser()); }

Currency TCalcRelMedias::GetSalBaseHEMedias() {
    TIntCalc *i = Interpretador();
    return i ? i->SalMensal() + i->GetBaseHE() : Currency();
}

Currency TCalcRelMedias::GetSalHoraHEMedias(bool prSeparaHE, Currency prBaseMediasHE) {
    TIntCalc *i = Interpretador();
    return i ? i->SalHoraHe(prSeparaHE, prBaseMediasHE) : Currency();
}

namespace {

int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }

} // namespace

std::vector<TMediasColaborador> TCalcRelMedias::Relatorio(int prRef, const std::string &prTipo,
                                                          const std::string &prCondEmpresa,
                                                          const std::string &prCondColaborador,
                                                          const std::function<void(int, int)> &prProgresso) {
    TTiposCalculoPeriodo tipos;
    if (prTipo == "13") {
        SetTipoMediaAtual(TTipoCalculoRH::tcalc13Salario);
        SetAnoComp13(prRef / 100);
        tipos = {TTipoCalculoPeriodo::tcpDecimoTerc};
    } else if (prTipo == "ferias") {
        SetTipoMediaAtual(TTipoCalculoRH::tcalcFerias);
        tipos = {TTipoCalculoPeriodo::tcpFeriasProp};
    } else {
        SetTipoMediaAtual(TTipoCalculoRH::tcalcRescisao);
        SetRefRescisao(prRef);
        tipos = {TTipoCalculoPeriodo::tcpDecimoTerc_Resc, TTipoCalculoPeriodo::tcpFeriasProp_Resc};
    }
    Select_Calc(Owner(), prRef, prCondEmpresa, prCondColaborador, nullptr, TParCalculo{}, TDateTime(), TDateTime());
    std::vector<TMediasColaborador> relatorio;
    const int total = RecordCount();
    for (First(); !Eof(); Next()) {
        TMediasColaborador c;
        c.codcol = GetCODCOL();
        c.nome = GetNOMCOL();
        TMedias &medias = *FMedias;
        TListPerAqui aquisicoes;
        aquisicoes.Add(AquisicaoDoMes(GetDATAADMCOL(), prRef));
        medias.SetListaPeriodosAquisitivos(&aquisicoes);
        medias.SetListaPeriodosAquisitivosResc(&aquisicoes);
        if (prTipo == "rescisao")
            medias.SetDataRescisao(UltimoDiaMes(prRef));
        medias.Calcula(tipos);
        std::map<int, TMediaVerba> porVerba;
        TCalcPeriodos &periodos = *medias.CalcPeriodos();
        // The period of each average type that answers (the highest), its items' averages.
        for (int i = 0; i < periodos.Count(); ++i) {
            TPeriodo &per = *periodos.GetItem(i);
            if (!per.FMaiorPeriodo || !tipos.Contains(per.FTipoCalcPeriodo))
                continue;
            const int ini = AnoMes(per.GetDataInicio()), fim = AnoMes(per.GetDataFinal());
            c.inicio = c.inicio == 0 ? ini : std::min(c.inicio, ini);
            c.fim = std::max(c.fim, fim);
            const TVerbasCalc *verbas = per.GetVerbasMedia();
            for (int v = 0; verbas && v < verbas->Count(); ++v) {
                const TVerbaCalc &vc = *verbas->GetItem(v);
                // An item averaged by more than one kind (the termination's 13th salary and vacation)
                // shows the average of the kind that gives it most.
                TMediaVerba &m = porVerba[vc.wVerba];
                if (m.verba != 0 && m.valor >= vc.wValor)
                    continue;
                m = {vc.wVerba, per.GetDivisao(), vc.wRef, vc.wValor};
            }
        }
        for (const auto &[verba, m] : porVerba)
            c.medias.push_back(m);
        c.avisos = medias.Avisos();
        medias.Clear();
        relatorio.push_back(std::move(c));
        if (prProgresso)
            prProgresso(int(relatorio.size()), total);
    }
    FreeCalc();
    return relatorio;
}

Currency TCalcRelMedias::PercAdicionalNoturno() {
    TIntCalc *i = Interpretador();
    return i ? i->PercAdicNoturno() : Currency();
}

} // namespace folha
