// Agreements of reduction of the working hours and of suspension of the contract: the salary and the
// hours of a month under them, their figures for pay-item formulas, and the guarantee of employment
// that the agreements of 2020 and 2021 leave at a dismissal.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Rounding.h"
#include "platform/ombrel/uQRH_EMP_TREDUCAOCOLMGR.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace folha {

namespace {

bool ContratoReducao(const TIntCalc &p) { return p.FColCon && !p.FColCon->Eof(); }

using TFigura = TQRH_EMP_TREDUCAOCOLMGR::TFiguraReducao;

} // namespace

TQRH_EMP_TREDUCAOCOLMGR &TIntCalc::ReducaoSalario() {
    if (!FDAOReducaoSalario)
        FDAOReducaoSalario.reset(TQRH_EMP_TREDUCAOCOLMGR::CreateMgr(nullptr));
    return *FDAOReducaoSalario;
}

bool TIntCalc::ReducaoSeAplica(bool prHorista, bool prSem11) {
    if (!ContratoReducao(*this))
        return false;
    const int classe = FColCon->GetClasse(), tipo = FColCon->GetTipoColaborador();
    const TTipoCalculoRH calc = FColCon->GetTipoCalculo();
    const bool folha = calc == TTipoCalculoRH::tcalcFolhaNormal || calc == TTipoCalculoRH::tcalcAdiantaSalario ||
                       calc == TTipoCalculoRH::tcalcFolhaComplementar;
    return classe != 3 && !(prSem11 && classe == 11) && folha && (tipo == 0 || (prHorista && tipo == 2));
}

Currency TIntCalc::FiguraReduzida(int prFigura, Currency prCheio) {
    if (!ContratoReducao(*this))
        return Currency();
    TQRH_EMP_TREDUCAOCOLMGR &r = ReducaoSalario();
    // Most contracts have no agreement: the days of the month are counted only for those that do.
    r.Select_Reducao_Mes(GetCODEMP(), GetCODCOL(), FReferencia);
    if (r.IsEmpty())
        return Currency();
    // Days worked and the divisor of the month as a proportional item counts them.
    const Currency diasTrab = DiasMesTrab(true, true, false, true, true, true, false);
    const int diasMes = DiasMesCalc(true, true, true, false, false);
    const auto figura = static_cast<TFigura>(prFigura);
    return FColCon->GetTipoCalculo() == TTipoCalculoRH::tcalcFolhaComplementar
               ? r.GetReducaoProporcionalizadaComplementar(GetCODEMP(), GetCODCOL(), FReferencia, diasTrab, diasMes,
                                                           figura, prCheio)
               : r.GetReducaoProporcionalizada(GetCODEMP(), GetCODCOL(), FReferencia, diasTrab, diasMes, figura,
                                               prCheio);
}

Currency TIntCalc::HorasDiariasCovid_19() {
    const Currency horas = HorasDiarias();
    if (!ReducaoSeAplica(true, false))
        return horas;
    const Currency reduzidas = FiguraReduzida(int(TFigura::frHorasDiarias), horas);
    return reduzidas > Currency() ? reduzidas : horas;
}

Currency TIntCalc::HorasMensaisCovid_19() {
    const Currency horas = ContratoReducao(*this) ? FColCon->GetHorasMensais() : Currency();
    if (!ReducaoSeAplica(true, false))
        return horas;
    const Currency reduzidas = FiguraReduzida(int(TFigura::frHorasMensais), horas);
    return reduzidas > Currency() ? reduzidas : horas;
}

namespace {

//! A column of the employee's last agreement touching the month; 0 when none or when agreements do not
//! apply to the calculation.
Currency UltimoAcordo(TIntCalc &p, Currency (TQRH_EMP_TREDUCAOCOLMGR::*prCampo)()) {
    if (!p.ReducaoSeAplica(true, false))
        return Currency();
    TQRH_EMP_TREDUCAOCOLMGR &r = p.ReducaoSalario();
    r.Select_Reducao_Mes(p.GetCODEMP(), p.GetCODCOL(), p.FReferencia);
    if (r.IsEmpty())
        return Currency();
    r.Last();
    const Currency valor = (r.*prCampo)();
    r.First();
    return valor;
}

} // namespace

Currency TIntCalc::GetHorasDiariasReducao() { return UltimoAcordo(*this, &TQRH_EMP_TREDUCAOCOLMGR::GetDIAREDSAL); }
Currency TIntCalc::GetHorasMensaisReducao() { return UltimoAcordo(*this, &TQRH_EMP_TREDUCAOCOLMGR::GetMESREDSAL); }
Currency TIntCalc::GetHorasSemanaisReducao() { return UltimoAcordo(*this, &TQRH_EMP_TREDUCAOCOLMGR::GetSEMREDSAL); }
Currency TIntCalc::GetPercReducao() { return UltimoAcordo(*this, &TQRH_EMP_TREDUCAOCOLMGR::GetPERCREDUCAO); }
Currency TIntCalc::GetSalReducao() { return UltimoAcordo(*this, &TQRH_EMP_TREDUCAOCOLMGR::GetSALBASEREDUZIDO); }

namespace {

//! Guarantee days queued for one agreement: its days, its indemnity rate and whether it suspended.
struct TObjIndenizacao {
    int FDias = 0, FPerc = 0;
    bool FSusp = false;
};

//! Days without an agreement use up the guarantee, oldest agreement first.
void Consome(std::deque<TObjIndenizacao> &prFila, int prDias) {
    while (prDias > 0 && !prFila.empty()) {
        if (prFila.front().FDias < prDias) {
            prDias -= prFila.front().FDias;
            prFila.pop_front();
        } else {
            prFila.front().FDias -= prDias;
            prDias = 0;
        }
    }
}

int DiaDe(TDateTime prData) { return prData.IsNull() ? 0 : prData.DateNumber(); }

} // namespace

int TIntCalc::GetDiasEstabRedSusp(int prRed, bool prSusp) {
    if (!ContratoReducao(*this))
        return 0;
    // Asked also while the items are gathered, before the month's figures of the employee are reset:
    // the dismissal date of the month answers before the cached flag does.
    const TDateTime demissao = FColCon->GetDataRescisao();
    if (!(!demissao.IsNull() && demissao.Referencia() == FReferencia) && !ResMes())
        return 0;
    const TPreparacaoRescisao &prep = PreparacaoRescisao();
    if ((prep.Iniciativa != 1 && prep.Iniciativa != 2) || prep.JustaCausa)
        return 0;
    const int notif = DiaDe(FColCon->GetDataNotificacao());
    if (notif == 0)
        return 0;
    const int emp = GetCODEMP(), col = GetCODCOL();
    std::unique_ptr<TQRH_EMP_TREDUCAOCOLMGR> estab(TQRH_EMP_TREDUCAOCOLMGR::CreateMgr(nullptr));
    // The first agreements of 2020 and of 2021, and the guarantee the 2020 ones gave.
    estab->Select_Reducao_Estabilidade_Ano(emp, col, 2020);
    const int inicio2020 = estab->IsEmpty() ? 0 : DiaDe(estab->GetDATAINICIO());
    int garantia2020 = 0;
    for (estab->First(); !estab->Eof(); estab->Next())
        garantia2020 += 2 * estab->GetDIASREDSUSP();
    estab->Select_Reducao_Estabilidade_Ano(emp, col, 2021);
    const int inicio2021 = estab->IsEmpty() ? 0 : DiaDe(estab->GetDATAINICIO());

    estab->Select_Reducao_Estabilidade(emp, col, demissao);
    const int desde2021 = TDateTime::EncodeDate(2021, 1, 1).DateNumber();
    const int desde28Abril2021 = TDateTime::EncodeDate(2021, 4, 28).DateNumber();
    const int codPRes = FColCon->GetCodPRes();
    std::deque<TObjIndenizacao> fila;
    int ultimoFim = 0;
    for (estab->First(); !estab->Eof(); estab->Next()) {
        const int inicio = DiaDe(estab->GetDATAINICIO());
        const int acordados = estab->GetDIASACORDOINI(), cumpridos = estab->GetDIASREDSUSP();
        // An agreement without an end runs the days it reduced or suspended.
        const int fim = estab->GetDATAFIM().IsNull() ? inicio + cumpridos - 1 : DiaDe(estab->GetDATAFIM());
        // The 2021 programme gives no guarantee of its own to a dismissal of preparation 75 or 76 whose
        // 2020 guarantee had ended before it started.
        if (notif >= desde2021 && (codPRes == 75 || codPRes == 76) && inicio >= desde28Abril2021 &&
            (ultimoFim == 0 || inicio2020 + garantia2020 < inicio2021))
            continue;
        if (ultimoFim != 0 && inicio - ultimoFim >= 2)
            Consome(fila, inicio - ultimoFim - 1);
        TObjIndenizacao e;
        e.FDias = acordados + (cumpridos < acordados ? acordados - cumpridos : 0) + (notif < fim ? fim - notif : 0);
        const Currency perc = estab->GetPERCREDUCAO();
        if (estab->GetSUSPENSAO_Bool()) {
            e.FPerc = 100;
            e.FSusp = true;
        } else if (perc >= Currency::FromUnits(70))
            e.FPerc = 100;
        else if (perc >= Currency::FromUnits(50))
            e.FPerc = 75;
        else if (perc >= Currency::FromUnits(25))
            e.FPerc = 50;
        else
            e.FDias = 0;
        if (e.FDias > 0 && notif <= fim)
            e.FDias += fim - notif;
        fila.push_back(e);
        ultimoFim = std::max(ultimoFim, fim);
    }
    if (ultimoFim != 0 && notif > ultimoFim)
        Consome(fila, notif - ultimoFim);
    int dias = 0;
    for (const TObjIndenizacao &e : fila) {
        const bool casa =
            prSusp ? e.FSusp : (!e.FSusp && e.FPerc == prRed && (prRed == 50 || prRed == 75 || prRed == 100));
        if (casa)
            dias += e.FDias;
    }
    return dias;
}

namespace {

using enum TCacheNome;

const bool registradaReducao = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSalarios, "acordos de redução de jornada",
    {
        {"hordiareducao", [](TIntCalc &p, TArgs &) { return Variant(p.GetHorasDiariasReducao()); }},
        {"hormesreducao", [](TIntCalc &p, TArgs &) { return Variant(p.GetHorasMensaisReducao()); }},
        {"horsemreducao", [](TIntCalc &p, TArgs &) { return Variant(p.GetHorasSemanaisReducao()); }},
        {"percreducao", [](TIntCalc &p, TArgs &) { return Variant(p.GetPercReducao()); }},
        {"salreducao", [](TIntCalc &p, TArgs &) { return Variant(p.GetSalReducao()); }},
    });

using enum TTipoNome;
const bool descritosReducao = TVocabulario::Instancia().DescreveNomes({
    {"hordiareducao", tnMoeda, 0, 0, "", "horas diárias sob redução de jornada"},
    {"hormesreducao", tnMoeda, 0, 0, "", "horas mensais sob redução de jornada"},
    {"horsemreducao", tnMoeda, 0, 0, "", "horas semanais sob redução de jornada"},
    {"percreducao", tnTaxa, 0, 0, "", "percentual de redução de jornada"},
    {"salreducao", tnMoeda, 0, 0, "", "salário sob redução de jornada"},
});

} // namespace

} // namespace folha
