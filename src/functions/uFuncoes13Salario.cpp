// The 13th salary for pay-item formulas: what was already paid of it in the year (value, roundings,
// INSS base and value, IRRF, maternity pay), and whether the December payroll pays its complement.
//
// The paid totals read the 13th-salary records and the RAIS records the calculation kind gives
// (TCalculo::FDAO13Salario, FDAO13FichaRais); a kind that gives none pays no 13th salary of its own to
// count, and the totals are 0.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uEmpCalc.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace folha {

namespace {

//! The seven totals in the order of their names, with the column each adds.
constexpr std::array<const char *, 7> Nomes13Pago = {
    "val13s", "valarreprov13s", "valarredesc13s", "baseinss13spago", "valinss13spago", "valir13spago", "val13smatemp"};
constexpr std::array<const char *, 7> Colunas13Pago = {"BDVAL13",       "BDARREPROV13", "BDARREDESC13", "BDBASEINSS13",
                                                       "BDVALORINSS13", "BDVALORIR13",  "BDSALMATEMP13"};

int Inteiro(TDAOFactory &d, const char *prCampo) { return d.FindField(prCampo) >= 0 ? d.FN(prCampo).AsInteger() : 0; }
Currency Valor(TDAOFactory &d, const char *prCampo) {
    return d.FindField(prCampo) >= 0 ? d.FN(prCampo).AsCurrency() : Currency();
}

//! Walks the employee's rows of a reader, keeping the reader's position for its other users.
//! A reader kept in employee order is reached by a binary search, not walked whole for each employee.
template <class F> void LinhasDoColaborador(TDAOFactory *prDao, int prEmp, int prCol, F prFaz) {
    ParaCadaLinhaDoColaborador(prDao, prEmp, prCol, prFaz);
}

//! The year of a 13th-salary record: its own column, else the year of the month it was paid in.
int Ano13(TDAOFactory &d) { return d.FindField("BDANO13") >= 0 ? Inteiro(d, "BDANO13") : Inteiro(d, "BDREF13") / 100; }

//! Computes the seven totals of the year, stores them all and answers the one asked.
Variant Totais13Pago(TIntCalc &p, const char *prNome) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    std::array<Currency, 7> totais{};
    std::vector<int> meses; // months (YYYYMM) that have a 13th-salary record
    const int emp = p.GetCODEMP(), col = p.GetCODCOL(), ano = p.FAnoCalc;
    TCalculo *calc = p.FColCon;
    LinhasDoColaborador(calc ? calc->FDAO13Salario : nullptr, emp, col, [&](TDAOFactory &d) {
        if (Ano13(d) != ano)
            return;
        meses.push_back(Inteiro(d, "BDREF13"));
        for (size_t i = 0; i < totais.size(); ++i)
            totais[i] += Valor(d, Colunas13Pago[i]);
    });
    // Months of the year up to the reference paid without a 13th-salary record of their own bring
    // the 13th-salary base of their RAIS record.
    LinhasDoColaborador(calc ? calc->FDAO13FichaRais : nullptr, emp, col, [&](TDAOFactory &d) {
        const int mes = Inteiro(d, "BDREF");
        if (mes > p.FReferencia || mes / 100 != ano || std::find(meses.begin(), meses.end(), mes) != meses.end())
            return;
        meses.push_back(mes);
        totais[0] += Valor(d, "BDB13");
    });
    Currency pedido;
    for (size_t i = 0; i < totais.size(); ++i) {
        p.FListaForm.Add(p.FReferencia, Nomes13Pago[i], Variant(totais[i]));
        if (std::string(Nomes13Pago[i]) == prNome)
            pedido = totais[i];
    }
    return Variant(pedido);
}

//! The December payroll pays the 13th-salary complement: not in a month of termination or of the
//! notice projection; otherwise a normal payroll (or its termination part) of December of a company
//! that pays the complement in the payroll.
bool Complemento13NaFolha(TIntCalc &p) {
    TCalculo *calc = p.FColCon;
    if (!calc || calc->Eof() || p.ResMes() || calc->GetProjecaoAvisoNoMes())
        return false;
    const bool tipo = p.FTipoFolha == TTipoCalculoRH::tcalcFolhaNormal || p.FTipoFolha == TTipoCalculoRH::tcalcRescisao;
    const bool folhaNormal =
        calc->GetTipoCalculo() == TTipoCalculoRH::tcalcFolhaNormal || calc->GetIsFolhaComplementar();
    if (!tipo || !folhaNormal || p.FMesCalc != 12)
        return false;
    TEmpCalc *emp = calc->GetDAOEmp();
    return emp && emp->SearchKeyRefEmp(p.GetCODEMP()) && emp->GetCalculaComp13();
}

using enum TCacheNome;

template <size_t I> Variant Total13(TIntCalc &p, TArgs &) { return Totais13Pago(p, Nomes13Pago[I]); }

const bool registrada13 =
    TVocabulario::Instancia().RegistraFamilia(TPrecedenciaVocabulario::pv13Salario, "13º salário pago no ano",
                                              {
                                                  {"val13s", Total13<0>},
                                                  {"valarreprov13s", Total13<1>},
                                                  {"valarredesc13s", Total13<2>},
                                                  {"baseinss13spago", Total13<3>},
                                                  {"valinss13spago", Total13<4>},
                                                  {"valir13spago", Total13<5>},
                                                  {"val13smatemp", Total13<6>},
                                              });

// The complement's value is paid by the 13th-salary complement itself: the name answers 0.
const bool registradaComplemento = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvAdiantamentos, "complemento do 13º na folha",
    {
        {"complemento13folha", [](TIntCalc &p, TArgs &) { return Variant(Complemento13NaFolha(p)); }},
        {"valorcomplemento13folha", [](TIntCalc &, TArgs &) { return Variant(Currency()); }, cnCalculado,
         VarType::Money},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"val13s", tnMoeda, 0, 0, "", "13º salário pago no ano (registros do 13º e bases da RAIS dos outros meses)"},
    {"valarreprov13s", tnMoeda, 0, 0, "", "arredondamentos a favor do colaborador no 13º pago no ano"},
    {"valarredesc13s", tnMoeda, 0, 0, "", "arredondamentos descontados no 13º pago no ano"},
    {"baseinss13spago", tnMoeda, 0, 0, "", "base do INSS do 13º pago no ano"},
    {"valinss13spago", tnMoeda, 0, 0, "", "INSS retido no 13º pago no ano"},
    {"valir13spago", tnMoeda, 0, 0, "", "IRRF retido no 13º pago no ano"},
    {"val13smatemp", tnMoeda, 0, 0, "", "salário-maternidade do 13º pago pela empresa no ano"},
    {"complemento13folha", tnLogico, 0, 0, "", "a folha de dezembro paga o complemento do 13º salário"},
    {"valorcomplemento13folha", tnMoeda, 0, 0, "",
     "valor do complemento do 13º na folha (pago pelo próprio complemento: 0)"},
});

} // namespace

} // namespace folha
