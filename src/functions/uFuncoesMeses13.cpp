// Months of the 13th salary: one twelfth for each month of the year in which the employee worked at
// least 15 days, with the months spent on each kind of leave counted apart (formulas pay or exclude
// each kind differently), the maternity days, and the months that the projection of an indemnified
// notice adds at termination.
//
// Leaves are the employee's situations of the walked months (rows with BDCODEMP, BDCODCOL, BDCODSIT,
// BDGRUPOSIT, BDDATAINISIT, BDDATAFIMSIT and, when present, BDPRORROGMATSIT for the extension of a
// maternity leave and BDSUSPENSAO for a suspension of the contract), and the whole-day absences of each
// month take days off; without the group column the months follow the admission, the termination and
// the absences only.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <algorithm>
#include <array>
#include <vector>

namespace folha {

namespace {

//! Month counters of the walk: "mesestrab", then one per leave group 0 to 11.
constexpr std::array<const char *, 13> Contadores = {
    "mesestrab",   "mesesmat",   "mesesdoe",   "mesesactra", "mesesmilit",  "mesesmatemp", "mesesactra15",
    "mesesdoetra", "meseslicen", "mesesdoe15", "mesessind",  "mesesapoinv", "mesesoutras"};
//! The 13th-salary name of each counter ("meses13" is the months worked).
constexpr std::array<const char *, 13> Nomes13 = {
    "meses13",       "mesesmat13",   "mesesdoe13",   "mesesactra13", "mesesmilit13",  "mesesmatemp13", "mesesactra1513",
    "mesesdoetra13", "meseslicen13", "mesesdoe1513", "mesessind13",  "mesesapoinv13", "mesesoutras13"};
constexpr std::array<const char *, 4> DiasMaternidade = {"diasmatemp13", "diasmat13", "diasprogmat13", "diasmatempmes"};
constexpr std::array<const char *, 12> Faltas = {"faltasjan", "faltasfev", "faltasmar", "faltasabr",
                                                 "faltasmai", "faltasjun", "faltasjul", "faltasago",
                                                 "faltasset", "faltasout", "faltasnov", "faltasdez"};

constexpr int Trabalhados = 0;
//! The counter index of a leave group (0 to 11); 12 (paid leave) has none.
constexpr int Contador(int prGrupo) { return prGrupo + 1; }
constexpr int MesesOutras = 12;

enum Grupo {
    gMaternidade = 0,
    gDoenca = 1,
    gAcidente = 2,
    gMilitar = 3,
    gMatEmpresa = 4,
    gAcidente15 = 5,
    gDoencaTrab = 6,
    gLicenca = 7,
    gDoenca15 = 8,
    gSindical = 9,
    gInvalidez = 10,
    gOutras = 11,
    gLicRemunerada = 12
};

//! One leave of the employee.
struct TSituacao {
    int Codigo = 0, Grupo = gOutras;
    int Ini = 0, Fim = 0;     //!< day numbers; an open end is 0
    bool Prorrogacao = false; //!< extension of a maternity leave (employer-paid maternity days apart)
};

//! Days of [prIni, prFim] (an open end runs to the month's end) inside the month [prPrimeiro, prUltimo].
int DiasNoPeriodo(int prIni, int prFim, int prPrimeiro, int prUltimo) {
    const int de = std::max(prIni, prPrimeiro), ate = std::min(prFim == 0 ? prUltimo : prFim, prUltimo);
    return ate >= de ? ate - de + 1 : 0;
}

//! The counter a name is answered by.
std::string ContadorDoNome(const std::string &prNome) {
    const std::string nome = LowerCase(prNome);
    for (size_t i = 0; i < Nomes13.size(); ++i)
        if (nome == Nomes13[i] || nome == Contadores[i])
            return Contadores[i];
    for (const char *d : DiasMaternidade)
        if (nome == d)
            return d;
    return "mesesoutras";
}

bool Calculo13(TTipoCalculoRH t) {
    return t == TTipoCalculoRH::tcalcAdianta13 || t == TTipoCalculoRH::tcalc13Salario ||
           t == TTipoCalculoRH::tcalcComplemento13;
}

bool ArgumentoTem(const TArgs &prArgs, int prCodigo) {
    for (const Variant &v : prArgs.Values())
        if (!v.IsNull() && v.AsInteger() == prCodigo)
            return true;
    return false;
}

//! The company follows the 13th-salary rule of the suspension agreements (Lei 14.020/2020) in its
//! parameters of the month: a suspended month then counts as a leave month; otherwise the suspension
//! takes no month away. A provision keeps no such rule.
bool Regra13Suspensao(TIntCalc &p, int prRefFim) {
    if (!p.FColCon || p.FColCon->IsProvisao())
        return false;
    const auto r = ConexaoAtual()->Query(
        "select first 1 COALESCE(BDCALC13MP936, 'FALSE') from QRHF_BASE_TEMPPAR where BDCODEMP = ? and "
        "BDREFEMP <= ? order by BDREFEMP desc",
        {Variant(p.GetCODEMP()), Variant(prRefFim)});
    return !r.rows.empty() && UpperCase(Trim(r.rows.at(0).at(0).AsString())) == "TRUE";
}

} // namespace

int TIntCalc::DiasContratoNoMes(int prReferencia) {
    const int primeiro = PrimeiroDiaMes(prReferencia).DateNumber(), ultimo = UltimoDiaMes(prReferencia).DateNumber();
    int de = primeiro, ate = ultimo;
    if (FContrato && !FContrato->Eof()) {
        const TDateTime adm = FContrato->GetDATAADMCOL(), resc = FContrato->GetDataRescisao();
        if (!adm.IsNull())
            de = std::max(de, adm.DateNumber());
        if (!resc.IsNull())
            ate = std::min(ate, resc.DateNumber());
    }
    return ate >= de ? ate - de + 1 : 0;
}

int TIntCalc::fMeses13(const std::string &prFormula, TArgs &prArgs) {
    const std::string contador = ContadorDoNome(prFormula);
    const bool comArgs = contador == "mesesoutras";
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, contador, indice, comArgs ? &prArgs : nullptr))
        return FListaForm.GetFormulaCalc(indice).ValorInteger;
    // The year of the calculation from January (or the admission) to the end the calculation's rule of
    // the 13th salary says, cut at the termination.
    // An evaluation outside any month (the averages value the items with no month of their own) takes
    // the calculation's month; without one there is no year to count.
    const int referencia = FReferencia >= 100 || !FColCon ? FReferencia : FColCon->FReferencia;
    const int ano = FAnoCalc != 0 ? FAnoCalc : referencia / 100;
    if (ano < 1 || referencia < 100)
        return 0;
    TDateTime ini = TDateTime::EncodeDate(ano, 1, 1);
    TDateTime adm, resc;
    if (FContrato && !FContrato->Eof()) {
        adm = FContrato->GetDATAADMCOL();
        resc = FContrato->GetDataRescisao();
        if (!adm.IsNull() && adm.DateNumber() > ini.DateNumber())
            ini = adm;
    }
    TDateTime fim = UltimoDiaMes(referencia);
    const TProporcAd13 regra = FColCon ? FColCon->FTipoProporcAd13 : TProporcAd13::pa13_AteMesAtual;
    const bool admitidoApos1701 = !adm.IsNull() && adm.DateNumber() > TDateTime::EncodeDate(ano, 1, 17).DateNumber();
    if (regra == TProporcAd13::pa13_AteDezembro || (regra == TProporcAd13::pa13_Apos1701 && !admitidoApos1701))
        fim = TDateTime::EncodeDate(ano, 12, 31);
    if (!resc.IsNull() && resc.DateNumber() < fim.DateNumber())
        fim = resc;
    return fCalcMeses(contador, ini, fim, true, prArgs);
}

int TIntCalc::fCalcMeses(const std::string &prFormula, TDateTime prDataIni, TDateTime prDataFim, bool pr13,
                         TArgs &prArgs) {
    std::array<int, 13> meses{};
    int diasMatEmp = 0, diasMat = 0, diasMatMes = 0, diasProrrog = 0;
    std::array<int, 12> faltas{};

    // The employee's leaves of the period, in the reader's order.
    std::vector<TSituacao> situacoes;
    TDAOFactory *sit = SituacoesDoPeriodo(prDataIni, prDataFim);
    if (sit && !sit->IsEmpty() && sit->FindField("BDGRUPOSIT") >= 0) {
        const int emp = GetCODEMP(), col = GetCODCOL();
        const int recno = sit->GetRecNo();
        const bool temCodigo = sit->FindField("BDCODSIT") >= 0, temProrrog = sit->FindField("BDPRORROGMATSIT") >= 0;
        // The suspensions of the contract count in the 13th salary's months only under the company's rule.
        const bool temSuspensao = pr13 && sit->FindField("BDSUSPENSAO") >= 0;
        const bool regraSuspensao = temSuspensao && Regra13Suspensao(*this, prDataFim.Referencia());
        for (sit->First(); !sit->Eof(); sit->Next()) {
            if (sit->FN("BDCODEMP").AsInteger() != emp || sit->FN("BDCODCOL").AsInteger() != col)
                continue;
            if (temSuspensao && !regraSuspensao && UpperCase(Trim(sit->FN("BDSUSPENSAO").AsString())) == "TRUE")
                continue;
            TSituacao s;
            s.Codigo = temCodigo ? sit->FN("BDCODSIT").AsInteger() : 0;
            s.Grupo = sit->FN("BDGRUPOSIT").AsInteger();
            const TDateTime i = sit->FN("BDDATAINISIT").AsDateTime(), f = sit->FN("BDDATAFIMSIT").AsDateTime();
            s.Ini = i.IsNull() ? 0 : i.DateNumber();
            s.Fim = f.IsNull() ? 0 : f.DateNumber();
            // The extension runs on from the leave paid by the employer and is counted with it.
            s.Prorrogacao = temProrrog && UpperCase(Trim(sit->FN("BDPRORROGMATSIT").AsString())) == "TRUE";
            if (s.Prorrogacao)
                s.Grupo = gMatEmpresa;
            situacoes.push_back(s);
        }
        if (recno > 0)
            sit->SetRecNo(recno);
    }

    const bool calc13 = Calculo13(FTipoFolha);
    const int refIni = prDataIni.Referencia(), refFim = prDataFim.Referencia();
    const int anoCalc = FReferencia / 100;
    for (int ref = refIni; ref <= refFim; ref = IncReferencia(ref)) {
        const int primeiro = PrimeiroDiaMes(ref).DateNumber(), ultimo = UltimoDiaMes(ref).DateNumber();
        const int contrato = DiasContratoNoMes(ref);
        bool trabalhado = false;
        auto contaTrabalhado = [&](bool prFlag) {
            if (trabalhado)
                return;
            trabalhado = true;
            ++meses[Trabalhados];
            if (prFlag && ref / 100 == anoCalc)
                FMesesDireito13PBM[size_t(ref % 100 - 1)] = true;
        };

        // Whole-day absences of the month (only the calculation's year has a figure of its own).
        const int faltasMes = FaltasNoMes(ref);
        if (ref / 100 == anoCalc)
            faltas[size_t(ref % 100 - 1)] = faltasMes;

        // Days of the month in each leave, and the days out of work.
        std::vector<int> diasSit(situacoes.size(), 0);
        int diasFora = 0, diasDoe15 = 0, diasMatEmpMes = 0, prorrogMes = 0;
        bool emSituacao = false;
        for (size_t i = 0; i < situacoes.size(); ++i) {
            diasSit[i] = DiasNoPeriodo(situacoes[i].Ini, situacoes[i].Fim, primeiro, ultimo);
            if (diasSit[i] == 0)
                continue;
            emSituacao = true;
            diasFora += diasSit[i];
            if (situacoes[i].Grupo == gDoenca15)
                diasDoe15 += diasSit[i];
            if (situacoes[i].Prorrogacao)
                prorrogMes += diasSit[i];
            else if (situacoes[i].Grupo == gMatEmpresa)
                diasMatEmpMes += diasSit[i];
            if (situacoes[i].Grupo == gMaternidade) {
                diasMat += diasSit[i];
                if (ref == FReferencia)
                    diasMatMes = diasSit[i];
            }
        }
        diasMatEmp += diasMatEmpMes;
        diasProrrog += prorrogMes;

        // Quick path: a whole month without leave or absence.
        const bool admMes = FContrato && !FContrato->Eof() && FContrato->GetDATAADMCOL().Referencia() == ref;
        const TDateTime resc = FContrato && !FContrato->Eof() ? FContrato->GetDataRescisao() : TDateTime();
        const bool rescMes = !resc.IsNull() && resc.Referencia() == ref;
        if (!emSituacao && faltasMes == 0 && !admMes && (!rescMes || calc13)) {
            contaTrabalhado(true);
            continue;
        }

        const int trab = std::max(0, contrato - diasFora - faltasMes); // days worked, leaves and absences off
        const int w = trab + diasDoe15;                                // the first fifteen days of sickness are paid
        if (w >= 15 && diasMatEmpMes < 15) {
            contaTrabalhado(true);
            continue;
        }

        // The first leave of 15 days or more in the month classifies it.
        int curtos = 0, licRemunerada = 0, matEmpColhidos = 0;
        for (size_t i = 0; i < situacoes.size(); ++i) {
            const TSituacao &s = situacoes[i];
            const int dias = diasSit[i];
            if (dias == 0)
                continue;
            if (dias < 15) {
                if (s.Grupo == gLicRemunerada && licRemunerada == 0)
                    licRemunerada = dias;
                else if (s.Grupo == gMatEmpresa && !s.Prorrogacao && matEmpColhidos == 0)
                    matEmpColhidos = dias;
                else if ((s.Grupo == gAcidente15 || s.Grupo == gDoenca15) && curtos == 0)
                    curtos = dias;
                continue;
            }
            const int ws = trab + curtos;
            switch (s.Grupo) {
            case gMaternidade:
            case gAcidente:
            case gMilitar:
            case gLicenca:
            case gSindical:
            case gInvalidez:
                if (ws < 15)
                    ++meses[size_t(Contador(s.Grupo))];
                break;
            case gMatEmpresa:
                if (ws <= 15) {
                    ++meses[size_t(Contador(s.Grupo))];
                    if (ref / 100 == anoCalc)
                        FMesesDireito13PBM[size_t(ref % 100 - 1)] = true;
                }
                if (matEmpColhidos == 0)
                    matEmpColhidos = dias;
                break;
            case gDoencaTrab:
                if (ws <= 15)
                    ++meses[size_t(Contador(s.Grupo))];
                break;
            case gDoenca:
                if (calc13 ? trab < 15 : ws < 15)
                    ++meses[size_t(Contador(s.Grupo))];
                break;
            case gAcidente15:
            case gDoenca15:
                if (curtos < 15 && trab < 15) {
                    if (trab + dias >= 15)
                        contaTrabalhado(false);
                } else if (curtos >= 15) {
                    ++meses[size_t(Contador(s.Grupo))];
                    if (s.Grupo == gDoenca15 && !calc13)
                        contaTrabalhado(true);
                }
                break;
            case gOutras:
                if (prArgs.Count() == 0 || ArgumentoTem(prArgs, s.Codigo))
                    ++meses[MesesOutras];
                break;
            case gLicRemunerada:
                licRemunerada = dias;
                break;
            default:
                break;
            }
            break;
        }
        // Paid leave, employer-paid maternity and its extension complete the days of the month.
        if (trab + curtos + licRemunerada + matEmpColhidos + prorrogMes >= 15)
            contaTrabalhado(true);
    }
    meses[Trabalhados] = std::max(0, meses[Trabalhados] - meses[size_t(Contador(gMatEmpresa))]);

    for (size_t i = 0; i < meses.size(); ++i) {
        if (i == MesesOutras)
            FListaForm.Add(FReferencia, Contadores[i], Variant(meses[i]), &prArgs);
        else
            FListaForm.Add(FReferencia, Contadores[i], Variant(meses[i]));
    }
    const std::array<int, 4> dias = {diasMatEmp, diasMat, diasProrrog, diasMatMes};
    for (size_t i = 0; i < dias.size(); ++i)
        FListaForm.Add(FReferencia, DiasMaternidade[i], Variant(dias[i]));
    for (size_t i = 0; i < faltas.size(); ++i)
        FListaForm.Add(FReferencia, Faltas[i], Variant(Currency::FromUnits(faltas[i])));

    const std::string nome = LowerCase(prFormula);
    for (size_t i = 0; i < Contadores.size(); ++i)
        if (nome == Contadores[i])
            return meses[i];
    for (size_t i = 0; i < dias.size(); ++i)
        if (nome == DiasMaternidade[i])
            return dias[i];
    return 0;
}

namespace {

//! A 13th-salary figure of the interpreter by its formula name.
Currency Figura13(TIntCalc &p, const char *prNome) {
    TArgs sem;
    return Currency::FromUnits(p.fMeses13(prNome, sem));
}

} // namespace

Currency TIntCalc::GetMeses13() { return Figura13(*this, "meses13"); }

int TIntCalc::fMesesTrab() {
    TArgs sem;
    return fMeses13("mesestrab", sem);
}

int TIntCalc::fMesesTrabACTrab() {
    TArgs sem;
    return fMeses13("mesesactra", sem);
}

int TIntCalc::fMesesTrabMatEmp() {
    TArgs sem;
    return fMeses13("mesesmatemp13", sem);
}

Currency TIntCalc::GetMesesMatEmp13() { return Figura13(*this, "mesesmatemp13"); }
Currency TIntCalc::GetMesesAciTrab13() { return Figura13(*this, "mesesactra13"); }
Currency TIntCalc::GetMesesDoeRelTrab13() { return Figura13(*this, "mesesdoetra13"); }
Currency TIntCalc::GetMesesServMilitar13() { return Figura13(*this, "mesesmilit13"); }

Currency TIntCalc::GetMeses13ComAfastamento() {
    int meses = 0;
    for (const char *nome : {"meses13", "mesesmatemp13", "mesesdoe13", "mesesactra13", "mesesdoetra13", "mesesmilit13",
                             "mesesoutras13", "meseslicen13"}) {
        TArgs sem;
        meses += fMeses13(nome, sem);
    }
    return Currency::FromUnits(std::min(meses, 12));
}

bool TIntCalc::GetDireito13PBM(int prMes) {
    TArgs sem;
    fMeses13("mesestrab", sem);
    return prMes >= 1 && prMes <= 12 && FMesesDireito13PBM[size_t(prMes - 1)];
}

int TIntCalc::Meses13Indenizado() {
    if (!RescisaoOuProjecaoNoMes())
        return 0;
    const TDateTime resc = FContrato->GetDataRescisao();
    const TDateTime proj = FContrato->FN("BDPROJECAOAVISO").AsDateTime();
    if (resc.IsNull() || proj.IsNull() || proj.DateNumber() <= resc.DateNumber())
        return 0;
    const int refResc = resc.Referencia(), refProj = proj.Referencia();

    // Days worked in the termination month up to the termination, leaves taken off.
    const int primeiro = PrimeiroDiaMes(refResc).DateNumber();
    int diasTrab = DiasContratoNoMes(refResc), diasMatEmp = 0;
    if (FDAOSit && !FDAOSit->IsEmpty() && FDAOSit->FindField("BDGRUPOSIT") >= 0) {
        ParaCadaLinhaDoColaborador(FDAOSit, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
            const TDateTime i = FDAOSit->FN("BDDATAINISIT").AsDateTime(), f = FDAOSit->FN("BDDATAFIMSIT").AsDateTime();
            const int grupo = FDAOSit->FN("BDGRUPOSIT").AsInteger();
            const int dias = DiasNoPeriodo(i.IsNull() ? 0 : i.DateNumber(), f.IsNull() ? 0 : f.DateNumber(), primeiro,
                                           resc.DateNumber());
            if (grupo == gLicRemunerada || grupo == gAcidente15 || grupo == gDoenca15)
                return; // paid days
            diasTrab -= dias;
            if (grupo == gMatEmpresa)
                diasMatEmp += dias;
        });
    }
    // The unjustified absences of the month up to the termination are not worked either.
    SelecionaAuxiliares(PrimeiroDiaMes(refResc).YYYYMMDD(), resc.YYYYMMDD());
    for (FDAOFalAux->First(); !FDAOFalAux->Eof(); FDAOFalAux->Next()) {
        const int dia = FDAOFalAux->FN("BDDATAFAL").AsDateTime().DateNumber();
        if (dia >= primeiro && dia <= resc.DateNumber())
            --diasTrab;
    }
    diasTrab = std::max(0, diasTrab);

    int meses = 0;
    if (diasTrab < 15 && diasMatEmp == 0) {
        const int fimMes = refProj == refResc ? proj.DateNumber() : UltimoDiaMes(refResc).DateNumber();
        if (fimMes - resc.DateNumber() + diasTrab >= 15)
            ++meses;
    }
    for (int ref = IncReferencia(refResc); ref < refProj; ref = IncReferencia(ref))
        ++meses;
    if (refProj > refResc && proj.Day() >= 15)
        ++meses;
    return meses;
}

namespace {

using enum TCacheNome;

Variant Meses(TIntCalc &p, const char *prNome, TArgs &a) { return Variant(p.fMeses13(prNome, a)); }

//! An absence figure: stored by the month walk; the walk runs when it is not there yet.
Variant Faltas_(TIntCalc &p, const char *prNome) {
    int indice = 0;
    if (!p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice)) {
        TArgs sem;
        p.fMeses13(prNome, sem);
        if (!p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
            return Variant(0);
    }
    return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
}

#define FOLHA_MESES13(NOME)                                                                                            \
    {                                                                                                                  \
        NOME, [](TIntCalc &p, TArgs &a) { return Meses(p, NOME, a); }                                                  \
    }
#define FOLHA_FALTAS(NOME)                                                                                             \
    {                                                                                                                  \
        NOME, [](TIntCalc &p, TArgs &) { return Faltas_(p, NOME); }                                                    \
    }

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pv13Salario, "13º salário: meses",
    {
        FOLHA_MESES13("meses13"),       FOLHA_MESES13("mesesmat13"),
        FOLHA_MESES13("mesesmatemp13"), FOLHA_MESES13("mesesdoe13"),
        FOLHA_MESES13("mesesdoe1513"),  FOLHA_MESES13("mesesdoetra13"),
        FOLHA_MESES13("mesesactra13"),  FOLHA_MESES13("mesesactra1513"),
        FOLHA_MESES13("mesesmilit13"),  FOLHA_MESES13("meseslicen13"),
        FOLHA_MESES13("mesessind13"),   FOLHA_MESES13("mesesapoinv13"),
        FOLHA_MESES13("mesesoutras13"), FOLHA_MESES13("diasmat13"),
        FOLHA_MESES13("diasmatemp13"),  FOLHA_MESES13("diasprogmat13"),
        FOLHA_MESES13("diasmatempmes"), {"diasanomat13", [](TIntCalc &, TArgs &) { return Variant(360); }},
        FOLHA_FALTAS("faltasjan"),      FOLHA_FALTAS("faltasfev"),
        FOLHA_FALTAS("faltasmar"),      FOLHA_FALTAS("faltasabr"),
        FOLHA_FALTAS("faltasmai"),      FOLHA_FALTAS("faltasjun"),
        FOLHA_FALTAS("faltasjul"),      FOLHA_FALTAS("faltasago"),
        FOLHA_FALTAS("faltasset"),      FOLHA_FALTAS("faltasout"),
        FOLHA_FALTAS("faltasnov"),      FOLHA_FALTAS("faltasdez"),
    });

#undef FOLHA_MESES13
#undef FOLHA_FALTAS

} // namespace

} // namespace folha
