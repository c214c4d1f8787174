#include "payroll/complementary/uCalculo_FolhaComplementar.h"

#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uFichaIRRFMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/TDateTime.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <set>

namespace folha {

TCalculo_FolhaComplementar::~TCalculo_FolhaComplementar() = default;

void TCalculo_FolhaComplementar::SetDAOVerbasFN(TVerbaFNMGR *prDAO) { FDAOVerbaFN.reset(prDAO); }

TTiposCalculoRH TCalculo_FolhaComplementar::GetTiposCalculos_Espelhos() {
    return TTiposCalculoRH{TTipoCalculoRH::tcalcFolhaNormal, TTipoCalculoRH::tcalcFolhaComplementar,
                           TTipoCalculoRH::tcalcRescisao};
}

bool TCalculo_FolhaComplementar::ProjecaoAvisoNoMes() { return !IsEmpty() && !Eof() && GetProjecaoAvisoNoMes(); }

void TCalculo_FolhaComplementar::PostCalculo() {
    throw EInternalError("A folha complementar ainda não é gravada pelo seu cálculo: as diferenças de cada verba "
                         "não são apuradas.");
}

void TCalculo_FolhaComplementar::Select_Sp_ColCon(const std::string &prCondEmpresa,
                                                  const std::string &prCondColaborador, const TParCalculo &prFiltro,
                                                  TDateTime prDataIni, TDateTime prDataFim) {
    if (RefFolhaNormal) {
        prDataIni = PrimeiroDiaMes(RefFolhaNormal);
        prDataFim = UltimoDiaMes(RefFolhaNormal);
    }
    TCalculo_FolhaNormal::Select_Sp_ColCon(prCondEmpresa, prCondColaborador, prFiltro, prDataIni, prDataFim);
}

std::string TCalculo_FolhaComplementar::CondicaoRescisaoSelecao(const TParCalculo &prFiltro, const std::string &ini,
                                                                const std::string &fim) {
    switch (prFiltro.wFiltraRescisoes) {
    case 3:
        return "(R.BDDATARESCISAO is null or R.BDDATARESCISAO > " + fim + ")";
    case 5:
        return "(R.BDDATARESCISAO is null or coalesce(R.BDPROJECAOAVISO, R.BDDATARESCISAO) >= " + ini + ")";
    case 99:
        return "";
    case 100: {
        const TDateTime fimDate = UltimoDiaMes(RefFolhaNormal ? RefFolhaNormal : FReferencia);
        const TDateTime dia20 = TDateTime::EncodeDate(fimDate.Year(), fimDate.Month(), 20);
        return "(R.BDDATARESCISAO is null or R.BDDATARESCISAO >= " + SqlLiteral(Variant(dia20)) + ")";
    }
    default:
        return TCalculo_FolhaNormal::CondicaoRescisaoSelecao(prFiltro, ini, fim);
    }
}

template <class F> void TCalculo_FolhaComplementar::PorFolhaAnterior(int prOrdem, F prSoma) {
    TVerbaFNMGR *d = FDAOVerbaFN.get();
    if (SemDiferenca || !d || IsEmpty() || Eof())
        return;
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetRefFolhaNormal();
    // Each row repeats its payroll's totals: a payroll counts once, by taker order, payment and month.
    std::set<std::string> vistas;
    for (d->First(); !d->Eof(); d->Next()) {
        if (d->FN("BDCODEMP").AsInteger() != emp || d->FN("BDCODCOL").AsInteger() != col ||
            d->FN("BDREFFN").AsInteger() != ref)
            continue;
        const int ordem = d->FN("BDORDEM").AsInteger(); // an empty order reads as 0
        if (prOrdem != -1 && ordem != prOrdem)
            continue;
        const std::string chave =
            std::to_string(ordem) + "." + d->FN("BDREFFC").AsString() + "." + d->FN("BDREFFN").AsString();
        if (vistas.insert(chave).second)
            prSoma(*d);
    }
}

void TCalculo_FolhaComplementar::InssMesAnt(TArrayCurrency &prArray, int prOrdem) {
    prArray.assign(10, Currency());
    static const char *const Colunas[10] = {"BDBINSS",  "BDINSS",      "BDBINSS13",  "BDINSS13",     "BDBINSSAP",
                                            "BDINSSAP", "BDBINSS13AP", "BDINSS13AP", "BDBINSSFEFOL", "BDINSSFEFOL"};
    PorFolhaAnterior(prOrdem, [&](TVerbaFNMGR &d) {
        for (size_t i = 0; i < 10; ++i)
            prArray[i] += d.FN(Colunas[i]).AsCurrency();
    });
}

void TCalculo_FolhaComplementar::SFMesAnt(TArrayCurrency &prArray) {
    prArray.assign(2, Currency());
    PorFolhaAnterior(-1, [&](TVerbaFNMGR &d) { prArray[1] += d.FN("BDSALFAM").AsCurrency(); });
}

TArrayCurrency TCalculo_FolhaComplementar::GetValorVerbaFN(int prCodVer) {
    TArrayCurrency e(5, Currency());
    TVerbaFNMGR *d = FDAOVerbaFN.get();
    if (SemDiferenca || !d || IsEmpty() || Eof())
        return e;
    const int emp = GetCODEMP(), col = GetCODCOL();
    for (d->First(); !d->Eof(); d->Next())
        if (d->FN("BDCODEMP").AsInteger() == emp && d->FN("BDCODCOL").AsInteger() == col &&
            d->FN("BDCODVER").AsInteger() == prCodVer) {
            e[0] += d->FN("BDREFAUXV").AsCurrency();
            e[1] += d->FN("BDREFV").AsCurrency();
            e[2] += d->FN("BDVALV").AsCurrency();
            e[3] += d->FN("BDVALVINT").AsCurrency();
        }
    return e;
}

void TCalculo_FolhaComplementar::SetDAOBasesIRCompetencia(TFichaIRRFMGR *prDAO) { FDAOBasesIRCompetencia.reset(prDAO); }

TArrayCurrency TCalculo_FolhaComplementar::DescontaBasesIRCalculosAnteriores(const TArrayCurrency &prBases) {
    TArrayCurrency r = prBases;
    TFichaIRRFMGR *f = FDAOBasesIRCompetencia.get();
    if (!f || IsEmpty() || Eof() || r.size() < 4)
        return r;
    const int emp = GetCODEMP(), col = GetCODCOL();
    for (f->First(); !f->Eof(); f->Next()) {
        if (f->FN("BDCODEMP").AsInteger() != emp || f->FN("BDCODCOL").AsInteger() != col)
            continue;
        size_t i;
        switch (f->FN("BDTIPOCALCFIR").AsInteger()) {
        case 0:
        case 1:
        case 100:
        case 110:
        case 9000:
        case 9001:
        case 9010:
        case 9011:
            i = 0;
            break;
        case 101:
        case 111:
        case 9002:
        case 9012:
            i = 3;
            break;
        default:
            continue;
        }
        const Currency deducao = f->FN("BDDESCBASEIRFIR").AsCurrency();
        r[i] -= f->FN("BDBASEIRFIR").AsCurrency();
        r[i] += deducao > Currency() ? deducao : f->FN("BDVALINSSFIR").AsCurrency();
    }
    return r;
}

Currency TCalculo_FolhaComplementar::SomaVerbasIRN(bool prUsaDescontoSimplificado) {
    Currency soma;
    if (FVerbas)
        for (const auto &v : *FVerbas)
            if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal &&
                !(prUsaDescontoSimplificado && ClassificacaoIncidenciaIR(v->ClaVerNivel(4))))
                soma += v->GetSomaValor();
    return soma;
}

Currency TCalculo_FolhaComplementar::SomaVerbasIR13() {
    const TIntCalc *ic = GetIntCalc();
    const bool simplificado = ic && ic->FTipoDeducaoUtilizadaDecimo == 1;
    const bool estrangeiro = ic && ic->FEstrangeiroNaoResidente;
    Currency soma;
    if (FVerbas)
        for (const auto &v : *FVerbas) {
            if (v->GetIRVer() != TVerbaIncidencia::vi13_Salario || (simplificado && v->GetTipoCodVer() == 1) ||
                (estrangeiro && ClassificacaoIncidenciaIR(v->ClaVerNivel(4))))
                continue;
            soma += v->GetSomaValor();
        }
    return soma;
}

void TCalculo_FolhaComplementar::ClearVerbasAntes() {
    FListaVerbasFora.clear();
    ValorIRForaLista = ValorIRForaLista13 = Currency();
}

} // namespace folha
