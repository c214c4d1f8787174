// Unemployment-insurance data of a dismissed employee: the months and amounts of the last three
// salaries before the termination month, their sum, and the months worked (15 days or more) in the 36
// months before the termination. Computed once per employee and reference and kept in the formula cache.
// The days worked of a month leave out the days before the admission, after the termination and the
// whole-day absences; leaves do not take days off (a month on leave counts, as the benefit's rules say).
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uSeguroDesempregoMGR.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace folha {

namespace {

constexpr const char *NomesSgd[] = {"mesult",      "salult",      "mespenul", "salpenul",
                                    "mesantpenul", "salantpenul", "soma3ult", "qtdmesestrabsg"};

int MesAnterior(int prRef) { return prRef % 100 == 1 ? prRef - 89 : prRef - 1; }

//! The month 36 months before a date's month (the window's first month, the termination's counted).
int RefMenos36(int prRef) { return prRef - 300; }

} // namespace

Currency TIntCalc::GetValoresSeguroDesemprego(const std::string &prNome) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsCurrency();

    std::array<Currency, 8> r{};
    const TDateTime rescisao = FContrato && !FContrato->Eof() ? FContrato->GetDataRescisao() : TDateTime();
    if (!rescisao.IsNull()) {
        const int refResc = rescisao.Referencia();
        const int refJanela = RefMenos36(refResc);
        int refIni = refJanela;
        const TDateTime adm = FContrato->GetDATAADMCOL();
        if (!adm.IsNull() && adm.Referencia() > refIni)
            refIni = adm.Referencia();

        // The highest remuneration of each month of the employee.
        std::map<int, Currency> remuneracoes;
        std::unique_ptr<TMaiorRemuneracaoMGR> proprio;
        TDAOFactory *rem = Raiz()->FDAOMaiorRemuneracao;
        if (!rem) {
            proprio.reset(TMaiorRemuneracaoMGR::CreateMgr(nullptr));
            proprio->Select_Maior_Remuneracao_Rescisao(GetCODEMP(), GetCODCOL(), 0);
            rem = proprio.get();
        }
        for (rem->First(); !rem->Eof(); rem->Next()) {
            if (rem->FindField("BDCODEMP") >= 0 &&
                (rem->FN("BDCODEMP").AsInteger() != GetCODEMP() || rem->FN("BDCODCOL").AsInteger() != GetCODCOL()))
                continue;
            remuneracoes[rem->FN("BDREFFN").AsInteger()] = rem->FN("BDMAIORREMUNERACAO").AsCurrency();
        }

        // The months walked back from the termination's, each in a nested interpreter set on it that
        // holds the employee's situations of the whole window.
        const TDateTime iniJanela = PrimeiroDiaMes(refIni);
        TDAOFactory *situacoes = SituacoesDoPeriodo(iniJanela, rescisao);
        std::unique_ptr<TIntCalc> aninhado(CriaIntCalc());
        struct Solta {
            TIntCalc &p;
            ~Solta() { p.FIntCalc = nullptr; }
        } solta{*this};
        aninhado->FDAOSit = situacoes;
        aninhado->FListaForm.Assign(FListaForm);
        int meses = 0, vaga = 0; // vaga: the next slot of the three salaries to fill
        for (int ref = refResc; ref >= refIni; ref = MesAnterior(ref)) {
            aninhado->SetReferencia(ref);
            aninhado->FMesCalc = ref % 100;
            aninhado->FAnoCalc = ref / 100;
            Currency dias = aninhado->DiasTrab(false, false, true, true, true, true, false);
            // The window starts on the termination's day 36 months back: its first month counts only
            // the days from that day, so that the window never holds more than 36 months.
            if (ref == refJanela) {
                const int diasMes = DaysInMonth(ref / 100, ref % 100);
                const int diaIni = std::min(rescisao.Day(), diasMes);
                dias = std::min(dias, Currency::FromUnits(diasMes - diaIni + 1));
            }
            if (dias >= Currency::FromUnits(15))
                ++meses;
            if (vaga < 3 && ref < refResc) {
                const auto it = remuneracoes.find(ref);
                if (it != remuneracoes.end() && it->second > Currency()) {
                    r[vaga * 2] = Currency::FromUnits(ref % 100);
                    r[vaga * 2 + 1] = it->second;
                    ++vaga;
                }
            }
        }
        FListaForm.Assign(aninhado->FListaForm);
        r[6] = r[1] + r[3] + r[5];
        r[7] = Currency::FromUnits(meses);
    }
    Currency resposta;
    for (size_t i = 0; i < r.size(); ++i) {
        FListaForm.Add(FReferencia, NomesSgd[i], Variant(r[i]));
        if (prNome == NomesSgd[i])
            resposta = r[i];
    }
    return resposta;
}

} // namespace folha
