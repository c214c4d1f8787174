// The general names of the vocabulary: kind of calculation and of employee, dates and calendar, number
// functions; and the parser framework's own names, asked last.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaTree.h"
#include "platform/jovcomp/ParserFormulaValues.h"

#include <cmath>

namespace folha {

namespace {

using enum TCacheNome;

//! a > b as the formula's ">" compares them: amounts exactly, never through a real.
bool MaiorQue(const Variant &a, const Variant &b) {
    // The comparison is strict, so equal values give false both ways and maiorvalor and menorvalor
    // then both return their first argument, with the type it came in.
    return parser_formula_values::Comparison(parser_formula_tree::OpCode::Gt, a, b).AsBoolean();
}
using T = TTipoCalculoRH;

// An exact match with one kind of calculation. A name that covers two kinds has to ask twice, as
// folhanormal does for the normal payroll and the termination.
bool Tipo(TIntCalc &p, T t) { return p.FTipoFolha == t; }

// The -1 given without a current contract matches none of the codes 0 to 4 tested below, so every
// employee kind is then false instead of failing.
int TipoColaborador(TIntCalc &p) { return p.FColCon && !p.FColCon->Eof() ? p.FColCon->GetTipoColaborador() : -1; }

//! A date argument: a date, or a text dd/mm/yyyy.
TDateTime DataArg(const Variant &v) { return v.AsDateTime(); }

//! The contract's date column, or the null date without a current contract.
TDateTime DataContrato(TIntCalc &p, const char *prColuna) {
    // The pointer is tested first, then Eof, and only then is the column read. The names that use
    // this helper give a null date when there is no contract, so anything derived from it must
    // test IsNull first.
    return p.FColCon && !p.FColCon->Eof() ? p.FColCon->FN(prColuna).AsDateTime() : TDateTime();
}

// Shared body of arredonda and corta: a[0] is the amount and a[1] the number of decimal places. f
// is a plain function pointer, so only lambdas without captures can be passed. Both arguments are
// read without a check, which fits the count of two given in the descriptions below.
Currency Decimais(TIntCalc &, TArgs &a, Currency (*f)(Currency, int)) { return f(a[0].AsCurrency(), a[1].AsInteger()); }

//! hh.mm as decimal hours: 1.30 is 1.5.
Currency HD(Currency h) {
    // Raw() holds four decimals. 1.30 is raw 13000: 13000 / 10000 gives 1 hour, the remainder 3000
    // / 100 gives 30 minutes, and 1 + 30/60 is 1.5. Digits after the second decimal are dropped,
    // so 1.3075 also counts 30 minutes. Division truncates toward zero and both parts keep the
    // sign: -1.30 gives -1 and -30, hence -1.5.
    const int64_t raw = h.Raw(), horas = raw / 10000, minutos = (raw % 10000) / 100;
    return Currency::FromUnits(horas) + Currency::FromUnits(minutos) / int64_t(60);
}

//! Decimal hours as hh.mm: 1.5 is 1.30.
Currency DH(Currency h) {
    // The hours are split off as in HD. For 1.5, raw 15000 leaves 1 hour and a remainder of 5000,
    // that is 0.5.
    const int64_t raw = h.Raw(), horas = raw / 10000;
    // The remainder becomes minutes before it is rounded: 0.5 * 60 is 30, and 30 / 100 added to 1
    // hour gives 1.30. The rounding to whole minutes absorbs the four-decimal limit of the input:
    // 1.3333 gives 19.998 minutes, rounded to 20, and so 1.20.
    const Currency fracao = Currency::FromRaw(raw % 10000) * int64_t(60);
    return Currency::FromUnits(horas) + Arredonda(fracao, 0) / int64_t(100);
}

// The constant exists so that its initializer runs the registration at program start. C++ fixes no
// order between the initializers of different source files, so Instancia() has to work whichever
// file comes first. Each lambda receives the running calculation and the arguments, and those that
// read a[0] or a[1] do so without testing the count. A new name needs a row here and one in the
// descriptions below, with matching argument counts.
const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvGeral, "geral",
    {
        // kind of calculation
        {"folhanormal", [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalcFolhaNormal) || Tipo(p, T::tcalcRescisao)); }},
        {"adtosalarial", [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalcAdiantaSalario)); }},
        {"adto13salario", [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalcAdianta13)); }},
        {"d13salario", [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalc13Salario)); }},
        {"comp13salario", [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalcComplemento13)); }},
        {"ferias", [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalcFerias)); }},
        {"folhacomplementar", [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalcFolhaComplementar)); }},
        {"tipoadtosalarial",
         [](TIntCalc &p, TArgs &) { return Variant(Tipo(p, T::tcalcAdiantaSalario) ? p.FTipoAdSal + 1 : 0); },
         cnCalculado, VarType::Integer},
        // kind of employee
        {"mensalista", [](TIntCalc &p, TArgs &) { return Variant(TipoColaborador(p) == 0); }},
        {"diarista", [](TIntCalc &p, TArgs &) { return Variant(TipoColaborador(p) == 1); }},
        {"horista", [](TIntCalc &p, TArgs &) { return Variant(TipoColaborador(p) == 2); }},
        {"comissionado", [](TIntCalc &p, TArgs &) { return Variant(TipoColaborador(p) == 3); }},
        {"horistaespecial", [](TIntCalc &p, TArgs &) { return Variant(TipoColaborador(p) == 4); }},
        // An intermittent contract (CLT art. 452-A) is paid by convocation: its termination takes the notice
        // on the convocations' average, not on a monthly salary.
        {"intermitente",
         [](TIntCalc &p, TArgs &) {
             // The && chain stops at a missing contract, so the name is simply false there and
             // GetContratoIntermitente is not called without a current row.
             return Variant(p.FColCon && !p.FColCon->Eof() && p.FColCon->GetContratoIntermitente());
         },
         cnCalculado, VarType::Boolean},
        {"sindicalizado",
         [](TIntCalc &p, TArgs &) {
             // FindField guards the read: where the contract query does not bring this column the
             // name is false, and FN is not asked for a field that is absent. The column holds
             // text, hence the conversion.
             return Variant(p.FColCon && !p.FColCon->Eof() && p.FColCon->FindField("BDSINDICALIZADOCOL") >= 0 &&
                            tabela::TextoParaBool(p.FColCon->FN("BDSINDICALIZADOCOL").AsString()));
         },
         cnCalculado, VarType::Boolean},
        // dates and calendar
        {"data", [](TIntCalc &, TArgs &) { return Variant(TDateTime::Today()); }, cnCalculado, VarType::Date},
        {"dia", [](TIntCalc &, TArgs &a) { return Variant(DataArg(a[0]).Day()); }},
        {"mes", [](TIntCalc &, TArgs &a) { return Variant(DataArg(a[0]).Month()); }},
        {"ano", [](TIntCalc &, TArgs &a) { return Variant(DataArg(a[0]).Year()); }},
        {"mescalculo", [](TIntCalc &p, TArgs &) { return Variant(p.FMesCalc); }},
        {"anocalculo", [](TIntCalc &p, TArgs &) { return Variant(p.FAnoCalc); }},
        {"refcalculo", [](TIntCalc &p, TArgs &) { return Variant(p.FColCon ? p.FColCon->FReferencia : p.FReferencia); }},
        {"admissao", [](TIntCalc &p, TArgs &) { return Variant(DataContrato(p, "BDDATAADMCOL")); }, cnCalculado,
         VarType::Date},
        {"competenciaadmissao",
         [](TIntCalc &p, TArgs &) {
             // The null date is turned into 0 before Referencia is called, so a formula can
             // compare the result as a number even without a contract. An admission in March 2024
             // gives 202403.
             const TDateTime d = DataContrato(p, "BDDATAADMCOL");
             return Variant(d.IsNull() ? 0 : d.Referencia());
         },
         cnCalculado, VarType::Integer},
        {"demissao", [](TIntCalc &p, TArgs &) { return Variant(DataContrato(p, "BDDATARESCISAO")); }, cnCalculado,
         VarType::Date},
        {"admmes", [](TIntCalc &p, TArgs &) { return Variant(p.AdmMes()); }, cnCalculado, VarType::Boolean},
        // number functions
        {"inteiro", [](TIntCalc &, TArgs &a) { return Variant(int64_t(std::floor(a[0].AsFloat()))); }},
        {"maiorvalor", [](TIntCalc &, TArgs &a) { return MaiorQue(a[1], a[0]) ? a[1] : a[0]; }},
        {"menorvalor", [](TIntCalc &, TArgs &a) { return MaiorQue(a[0], a[1]) ? a[1] : a[0]; }},
        {"arredonda",
         [](TIntCalc &p, TArgs &a) {
             // The lambda fixes the rounding function and Decimais supplies the arguments; corta
             // below differs only in calling Corta.
             return Variant(Decimais(p, a, [](Currency v, int d) { return Arredonda(v, d); }));
         }},
        {"corta",
         [](TIntCalc &p, TArgs &a) { return Variant(Decimais(p, a, [](Currency v, int d) { return Corta(v, d); })); }},
        {"hd", [](TIntCalc &, TArgs &a) { return Variant(HD(a[0].AsCurrency())); }},
        // hh.mm only where the company keeps references in hours; elsewhere the figure already is decimal
        {"hd2",
         [](TIntCalc &p, TArgs &a) {
             // With references kept in hours, 1.30 becomes 1.5; otherwise it stays 1.30. Both
             // branches give a Currency, so the type of the result does not depend on the company.
             return Variant(p.ReferenciasEmHoras() ? HD(a[0].AsCurrency()) : a[0].AsCurrency());
         }},
        {"dh", [](TIntCalc &, TArgs &a) { return Variant(DH(a[0].AsCurrency())); }},
    });

using enum TTipoNome;
// The type in each row does more than document: TipoDoNome reads it when the arguments of another
// name are checked. As data is tnData, dia(data) is accepted; as mes is tnInteiro, dia(mes(data))
// is refused. Changing a type here therefore changes which formulas can be bound.
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"folhanormal", tnLogico, 0, 0, "", "o cálculo é a folha normal (ou a rescisão)"},
    {"adtosalarial", tnLogico, 0, 0, "", "o cálculo é o adiantamento salarial"},
    {"adto13salario", tnLogico, 0, 0, "", "o cálculo é o adiantamento do 13º salário"},
    {"d13salario", tnLogico, 0, 0, "", "o cálculo é o 13º salário"},
    {"comp13salario", tnLogico, 0, 0, "", "o cálculo é o complemento do 13º salário"},
    {"ferias", tnLogico, 0, 0, "", "o cálculo é de férias"},
    {"folhacomplementar", tnLogico, 0, 0, "", "o cálculo é a folha complementar"},
    {"tipoadtosalarial", tnInteiro, 0, 0, "",
     "no adiantamento salarial, o tipo de adiantamento mais 1; 0 nos outros cálculos"},
    {"mensalista", tnLogico, 0, 0, "", "o colaborador é mensalista"},
    {"diarista", tnLogico, 0, 0, "", "o colaborador é diarista"},
    {"horista", tnLogico, 0, 0, "", "o colaborador é horista"},
    {"comissionado", tnLogico, 0, 0, "", "o colaborador é comissionado"},
    {"horistaespecial", tnLogico, 0, 0, "", "o colaborador é horista especial"},
    {"intermitente", tnLogico, 0, 0, "", "o contrato é intermitente"},
    {"sindicalizado", tnLogico, 0, 0, "", "o contrato é sindicalizado"},
    {"data", tnData, 0, 0, "", "a data de hoje"},
    {"dia", tnInteiro, 1, 1, "data", "o dia da data"},
    {"mes", tnInteiro, 1, 1, "data", "o mês da data"},
    {"ano", tnInteiro, 1, 1, "data", "o ano da data"},
    {"mescalculo", tnInteiro, 0, 0, "", "o mês do cálculo"},
    {"anocalculo", tnInteiro, 0, 0, "", "o ano do cálculo"},
    {"refcalculo", tnInteiro, 0, 0, "", "a referência do cálculo (AAAAMM)"},
    {"admissao", tnData, 0, 0, "", "a data de admissão do contrato"},
    {"competenciaadmissao", tnInteiro, 0, 0, "", "a competência da admissão (AAAAMM); 0 sem admissão"},
    {"demissao", tnData, 0, 0, "", "a data de rescisão do contrato"},
    {"admmes", tnLogico, 0, 0, "", "a admissão cai no mês do cálculo"},
    {"inteiro", tnInteiro, 1, 1, "x", "o maior inteiro que não passa de x"},
    {"maiorvalor", tnNumero, 2, 2, "a, b", "o maior dos dois valores"},
    {"menorvalor", tnNumero, 2, 2, "a, b", "o menor dos dois valores"},
    {"arredonda", tnMoeda, 2, 2, "valor, casas decimais", "o valor arredondado às casas dadas"},
    {"corta", tnMoeda, 2, 2, "valor, casas decimais", "o valor truncado às casas dadas"},
    {"hd", tnMoeda, 1, 1, "horas hh.mm", "horas hh.mm em horas decimais (1.30 é 1.5)"},
    {"hd2", tnMoeda, 1, 1, "horas hh.mm",
     "como hd quando a empresa guarda as referências em horas; senão o valor como está"},
    {"dh", tnMoeda, 1, 1, "horas decimais", "horas decimais em hh.mm (1.5 é 1.30)"},
});

// The framework's own names, after every payroll group.
bool Base(TIntCalc &p, const char *nome, Variant &v, TArgs &a) { return p.TParserFormulaRH::GetValue(nome, v, a); }

// These names go in at a precedence of their own, pvFramework. Most handlers call the
// calculation's methods directly; StrToInt alone goes through Base to the framework's GetValue.
const bool registradaFramework = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvFramework, "framework",
    {
        {"codemp", [](TIntCalc &p, TArgs &) { return Variant(p.GetCODEMP()); }},
        {"codcol", [](TIntCalc &p, TArgs &) { return Variant(p.GetCODCOL()); }},
        {"diasdomes", [](TIntCalc &p, TArgs &) { return Variant(p.DiasDoMes()); }},
        {"diassitmes", [](TIntCalc &p, TArgs &) { return Variant(p.DiasSitMes()); }},
        {"diasfermes", [](TIntCalc &p, TArgs &) { return Variant(p.DiasFerMes()); }},
        {"StrToInt",
         [](TIntCalc &p, TArgs &a) {
             // Base fills v by reference and its bool result is not used. The qualified call in
             // Base bypasses virtual dispatch, so it reaches TParserFormulaRH::GetValue itself and
             // cannot come back through an override in TIntCalc.
             Variant v;
             Base(p, "StrToInt", v, a);
             return v;
         }},
    });

// All six are described as integers, so they pass wherever a number or a code is expected, as in
// salmes(StrToInt('3')). StrToInt has no row in the table of uVocabularioArgumentos.cpp.
const bool descritosFramework = TVocabulario::Instancia().DescreveNomes({
    {"codemp", tnInteiro, 0, 0, "", "o código da empresa"},
    {"codcol", tnInteiro, 0, 0, "", "o código do colaborador"},
    {"diasdomes", tnInteiro, 0, 0, "", "os dias do mês de referência"},
    {"diassitmes", tnInteiro, 0, 0, "", "os dias de situações (afastamentos) no mês"},
    {"diasfermes", tnInteiro, 0, 0, "", "os dias de férias no mês"},
    {"StrToInt", tnInteiro, 1, 1, "texto", "o texto convertido em inteiro"},
});

} // namespace

} // namespace folha
