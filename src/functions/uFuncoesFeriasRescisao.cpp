// Vacation at termination: the days of each acquisition period still due when the contract ends
// (expired, due in double, proportional), the days already given in those periods, and the days that
// the projection of an indemnified notice adds to them.
//
// The acquisition periods run year by year from the admission. A period completed by the date is
// expired, or due in double once its concession year (the twelve months after it) has passed; the
// period running at the date gives one twelfth per month of service (a last fraction of 15 days or
// more counts as a month). A period is worth 30 days, less by its unjustified absences (6 to 14: 24,
// 15 to 23: 18, 24 to 32: 12, more: lost), and is lost after more than six months of benefits for
// sickness or accident or more than 30 days of unpaid leave. Days already enjoyed or sold in a
// period (the vacation records) are taken off its days.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace folha {

namespace {

enum class TTipoPeriodo { Proporcional, Vencido, Dobro };

//! One acquisition period as of a date.
struct TPeriodoAquisitivo {
    int Ini = 0, Fim = 0; //!< day numbers
    TTipoPeriodo Tipo = TTipoPeriodo::Proporcional;
    bool Perdido = false;
    Currency Liquido; //!< days still due
    int Dados = 0;    //!< days already enjoyed or sold
};

//! Days of [prIni, prFim] (an open end is 0) inside [prDe, prAte].
int DiasDentro(int prIni, int prFim, int prDe, int prAte) {
    const int de = std::max(prIni, prDe), ate = std::min(prFim == 0 ? prAte : prFim, prAte);
    return ate >= de ? ate - de + 1 : 0;
}

//! Days a whole period is worth by its unjustified absences (0: lost).
int DiasPorFaltas(int prFaltas) {
    return prFaltas <= 5 ? 30 : prFaltas <= 14 ? 24 : prFaltas <= 23 ? 18 : prFaltas <= 32 ? 12 : 0;
}

//! Twelfths of service from prIni to prAte (both included): whole months, and a last fraction of 15
//! days or more.
int Avos(TDateTime prIni, TDateTime prAte) {
    int meses = 0;
    while (meses < 12 && IncMonth(prIni, meses + 1).DateNumber() - 1 <= prAte.DateNumber())
        ++meses;
    if (meses < 12 && prAte.DateNumber() - IncMonth(prIni, meses).DateNumber() + 1 >= 15)
        ++meses;
    return meses;
}

} // namespace

namespace {

//! The employee's acquisition periods as of prAte.
std::vector<TPeriodoAquisitivo> PeriodosAte(TIntCalc &p, TDateTime prAdmissao, TDateTime prAte) {
    std::vector<TPeriodoAquisitivo> periodos;
    if (prAdmissao.IsNull() || prAte < prAdmissao)
        return periodos;
    const int emp = p.GetCODEMP(), col = p.GetCODCOL();

    // Days enjoyed and sold, by the start of their period.
    std::vector<std::pair<int, int>> dados;
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select BDINIPERAQUISFE, coalesce(BDQTDGOZOFE, 0) + coalesce(BDQTDABONOFE, 0) DIAS "
                       "from QRH_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ?",
                       {Variant(emp), Variant(col)});
        for (; !q->Eof(); q->Next())
            dados.emplace_back(q->FN("BDINIPERAQUISFE").AsDateTime().DateNumber(), q->FN("DIAS").AsInteger());
    }

    // Absences and leaves of the whole service.
    TDAOFactory *sit = p.SituacoesDoPeriodo(prAdmissao, prAte);
    p.SelecionaAuxiliares(prAdmissao.YYYYMMDD(), prAte.YYYYMMDD());
    TDAOFactory *fal = p.FDAOFalAux.get();

    for (int k = 0;; ++k) {
        const TDateTime ini = IncMonth(prAdmissao, 12 * k);
        if (ini > prAte)
            break;
        TPeriodoAquisitivo per;
        per.Ini = ini.DateNumber();
        per.Fim = IncMonth(prAdmissao, 12 * (k + 1)).DateNumber() - 1;
        const int ate = std::min(per.Fim, prAte.DateNumber());
        const bool completo = per.Fim <= prAte.DateNumber();
        if (completo)
            per.Tipo = prAte.DateNumber() > IncMonth(TDateTime(per.Fim), 12).DateNumber() ? TTipoPeriodo::Dobro
                                                                                          : TTipoPeriodo::Vencido;

        int faltas = 0;
        for (fal->First(); !fal->Eof(); fal->Next()) {
            const int dia = fal->FN("BDDATAFAL").AsDateTime().DateNumber();
            faltas += dia >= per.Ini && dia <= ate;
        }
        int beneficio = 0, licenca = 0;
        if (sit && sit->FindField("BDGRUPOSIT") >= 0)
            for (sit->First(); !sit->Eof(); sit->Next()) {
                if (sit->FN("BDCODEMP").AsInteger() != emp || sit->FN("BDCODCOL").AsInteger() != col)
                    continue;
                const int grupo = sit->FN("BDGRUPOSIT").AsInteger();
                const TDateTime i = sit->FN("BDDATAINISIT").AsDateTime(), f = sit->FN("BDDATAFIMSIT").AsDateTime();
                const int dias = DiasDentro(i.DateNumber(), f.IsNull() ? 0 : f.DateNumber(), per.Ini, ate);
                if (grupo == 1 || grupo == 2 || grupo == 6) // sickness and accident benefits
                    beneficio += dias;
                else if (grupo == 7) // unpaid leave
                    licenca += dias;
            }
        const int direito = DiasPorFaltas(faltas);
        per.Perdido = direito == 0 || beneficio > 180 || licenca > 30;
        for (const auto &[inicio, dias] : dados)
            if (inicio == per.Ini)
                per.Dados += dias;
        Currency bruto = Currency::FromUnits(direito);
        if (!completo)
            bruto = bruto * int64_t{Avos(ini, TDateTime(ate))} / int64_t{12};
        per.Liquido = per.Perdido ? Currency() : std::max(Currency(), bruto - Currency::FromUnits(per.Dados));
        periodos.push_back(per);
    }
    return periodos;
}

constexpr std::array<const char *, 4> NomesResc = {"diasferrescprop", "diasferrescvenc", "diasferrescdob",
                                                   "diasferrescpagperant"};

} // namespace

Currency TIntCalc::GetDiasFeriasResc(const std::string &prNome) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    std::array<Currency, 4> dias{};
    const TDateTime resc = FContrato && !FContrato->Eof() ? FContrato->GetDataRescisao() : TDateTime();
    if (!resc.IsNull())
        for (const TPeriodoAquisitivo &per : PeriodosAte(*this, FContrato->GetDATAADMCOL(), resc)) {
            if (per.Perdido)
                continue;
            dias[size_t(per.Tipo)] += per.Liquido;
            dias[3] += Currency::FromUnits(per.Dados);
        }
    Currency resposta;
    for (size_t i = 0; i < dias.size(); ++i) {
        FListaForm.Add(FReferencia, NomesResc[i], Variant(dias[i]));
        if (prNome == NomesResc[i])
            resposta = dias[i];
    }
    return resposta;
}

Currency TIntCalc::DiasFeriasIndenizado() {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "diasFeriasIndenizado", indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    Currency dias;
    if (RescisaoOuProjecaoNoMes()) {
        const TDateTime resc = FContrato->GetDataRescisao(), proj = FContrato->FN("BDPROJECAOAVISO").AsDateTime();
        if (!resc.IsNull() && !proj.IsNull() && proj > resc) {
            const TDateTime adm = FContrato->GetDATAADMCOL();
            const std::vector<TPeriodoAquisitivo> naRescisao = PeriodosAte(*this, adm, resc);
            // What each period not lost is worth at the projection, less what it was worth at the
            // termination (a period the notice opens was worth nothing then).
            for (const TPeriodoAquisitivo &per : PeriodosAte(*this, adm, proj)) {
                if (per.Perdido)
                    continue;
                dias += per.Liquido;
                for (const TPeriodoAquisitivo &antes : naRescisao)
                    if (antes.Ini == per.Ini && !antes.Perdido)
                        dias -= antes.Liquido;
            }
            dias = std::max(dias, Currency());
        }
    }
    FListaForm.Add(FReferencia, "diasFeriasIndenizado", Variant(dias));
    return dias;
}

Currency TIntCalc::MesesFeriasIndenizado() {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "mesesFeriasIndenizado", indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();
    // 2.5 days a month: 30 days are 12 months.
    const Currency dias = DiasFeriasIndenizado();
    const Currency meses = dias > Currency() ? dias * int64_t{2} / int64_t{5} : Currency();
    FListaForm.Add(FReferencia, "mesesFeriasIndenizado", Variant(meses));
    return meses;
}

namespace {

using enum TCacheNome;

//! A percentage of the contract's additionals; a contract without the column has none.
Currency Percentual(TIntCalc &p, const char *prColuna) {
    TCalculo *contrato = p.FColCon;
    if (!contrato || contrato->Eof() || contrato->FindField(prColuna) < 0)
        return Currency();
    return contrato->FN(prColuna).AsCurrency();
}

//! Days of a kind above 0 and the additional's percentage above 0 (read only when there are days).
bool DiasComAdicional(Currency prDias, TIntCalc &p, const char *prColuna) {
    return prDias > Currency() && Percentual(p, prColuna) > Currency();
}

constexpr const char *Insalub = "BDPERCADICINSALUB", *Pericul = "BDPERCADICPERICUL", *Noturno = "BDPERCADICNOTURNO";

Currency Meses13(TIntCalc &p) {
    TArgs sem;
    return Currency::FromUnits(p.fMeses13("meses13", sem));
}

#define FOLHA_ADIC(NOME, DIAS, COLUNA)                                                                                 \
    {                                                                                                                  \
        NOME, [](TIntCalc &p, TArgs &) { return Variant(DiasComAdicional(DIAS, p, COLUNA)); }, cnCalculado,            \
            VarType::Boolean                                                                                           \
    }

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvPreparacaoRescisao, "férias na rescisão",
    {
        {"diasferrescprop", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_Prop()); }, cnCalculado,
         VarType::Money},
        {"diasferrescvenc", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_Venc()); }, cnCalculado,
         VarType::Money},
        {"diasferrescdob", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_Dobr()); }, cnCalculado,
         VarType::Money},
        {"diasferrescpagperant", [](TIntCalc &p, TArgs &) { return Variant(p.GetDiasFeriasResc_PagPerAnt()); },
         cnCalculado, VarType::Money},
        {"diasFeriasIndenizado", [](TIntCalc &p, TArgs &) { return Variant(p.DiasFeriasIndenizado()); }, cnCalculado,
         VarType::Money},
        {"mesesFeriasIndenizado", [](TIntCalc &p, TArgs &) { return Variant(p.MesesFeriasIndenizado()); }, cnCalculado,
         VarType::Money},
        FOLHA_ADIC("feriasproprescadicins", p.GetDiasFeriasResc_Prop(), Insalub),
        FOLHA_ADIC("feriasproprescadicper", p.GetDiasFeriasResc_Prop(), Pericul),
        FOLHA_ADIC("feriasproprescadicnot", p.GetDiasFeriasResc_Prop(), Noturno),
        FOLHA_ADIC("feriasvencrescadicins", p.GetDiasFeriasResc_Venc(), Insalub),
        FOLHA_ADIC("feriasvencrescadicper", p.GetDiasFeriasResc_Venc(), Pericul),
        FOLHA_ADIC("feriasvencrescadicnot", p.GetDiasFeriasResc_Venc(), Noturno),
        FOLHA_ADIC("feriasdobrescadicins", p.GetDiasFeriasResc_Dobr(), Insalub),
        FOLHA_ADIC("feriasdobrescadicper", p.GetDiasFeriasResc_Dobr(), Pericul),
        FOLHA_ADIC("feriasdobrescadicnot", p.GetDiasFeriasResc_Dobr(), Noturno),
        FOLHA_ADIC("meses13rescadicins", Meses13(p), Insalub),
        FOLHA_ADIC("meses13rescadicper", Meses13(p), Pericul),
        FOLHA_ADIC("meses13rescadicnot", Meses13(p), Noturno),
    });

#undef FOLHA_ADIC

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"diasferrescprop", tnDias, 0, 0, "", "dias de férias proporcionais na rescisão"},
    {"diasferrescvenc", tnDias, 0, 0, "", "dias de férias vencidas na rescisão"},
    {"diasferrescdob", tnDias, 0, 0, "", "dias de férias em dobro na rescisão"},
    {"diasferrescpagperant", tnDias, 0, 0, "", "dias de férias já concedidos nos períodos da rescisão"},
    {"diasFeriasIndenizado", tnDias, 0, 0, "", "dias de férias ganhos na projeção do aviso prévio indenizado"},
    {"mesesFeriasIndenizado", tnDias, 0, 0, "", "avos de férias ganhos na projeção do aviso prévio indenizado"},
    {"feriasproprescadicins", tnLogico, 0, 0, "", "férias proporcionais na rescisão com adicional de insalubridade"},
    {"feriasproprescadicper", tnLogico, 0, 0, "", "férias proporcionais na rescisão com adicional de periculosidade"},
    {"feriasproprescadicnot", tnLogico, 0, 0, "", "férias proporcionais na rescisão com adicional noturno"},
    {"feriasvencrescadicins", tnLogico, 0, 0, "", "férias vencidas na rescisão com adicional de insalubridade"},
    {"feriasvencrescadicper", tnLogico, 0, 0, "", "férias vencidas na rescisão com adicional de periculosidade"},
    {"feriasvencrescadicnot", tnLogico, 0, 0, "", "férias vencidas na rescisão com adicional noturno"},
    {"feriasdobrescadicins", tnLogico, 0, 0, "", "férias em dobro na rescisão com adicional de insalubridade"},
    {"feriasdobrescadicper", tnLogico, 0, 0, "", "férias em dobro na rescisão com adicional de periculosidade"},
    {"feriasdobrescadicnot", tnLogico, 0, 0, "", "férias em dobro na rescisão com adicional noturno"},
    {"meses13rescadicins", tnLogico, 0, 0, "", "13º salário na rescisão com adicional de insalubridade"},
    {"meses13rescadicper", tnLogico, 0, 0, "", "13º salário na rescisão com adicional de periculosidade"},
    {"meses13rescadicnot", tnLogico, 0, 0, "", "13º salário na rescisão com adicional noturno"},
});

} // namespace

} // namespace folha
