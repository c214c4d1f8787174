// The arguments of the vocabulary's names checked when a formula is bound to the interpreter (count
// and kind), and the example formulas of the vocabulary's families compiled and bound as a clerk
// would write them.
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha {
namespace {

//! Compiles and binds a formula as the interpreter does before evaluating it; the error text, or empty.
std::string Vincula(const std::string &formula) {
    TIntCalc interpretador(nullptr);
    try {
        interpretador.BindNames(*CompileFormula(formula));
    } catch (const EParserError &e) {
        return e.what();
    }
    return "";
}

//! The names of a formula that no family registers.
std::vector<std::string> NaoRegistrados(const std::string &formula) {
    std::vector<std::string> nomes;
    for (const std::string &n : FormulaNames(*CompileFormula(formula)))
        if (!TVocabulario::Instancia().Procura(n))
            nomes.push_back(n);
    return nomes;
}

TEST(VocabularioArgumentos, AnArgumentOfAKindTheNameCannotUseIsRefusedWithTheNameTheKindAndTheArgument) {
    const std::pair<const char *, const char *> recusadas[] = {
        {"salmes('jan')", "A função salmes espera no argumento 1 um número inteiro; recebeu 'jan' (um texto)"},
        {"salmes(2025.5)", "A função salmes espera no argumento 1 um número inteiro; recebeu 2025.5 (um número)"},
        {"dia(25)", "A função dia espera no argumento 1 uma data"},
        {"mes('31-12')", "recebeu '31-12' (um texto)"},
        {"ano(salmes)", "A função ano espera no argumento 1 uma data"},
        {"so(100, 1 > 0)", "A função so espera no argumento 2 um código (número inteiro ou texto de dígitos); "
                           "recebeu 1 > 0 (um valor lógico)"},
        {"so(100, 'abc')", "recebeu 'abc' (um texto)"},
        {"soclass(admmes)", "A função soclass espera no argumento 1 uma classificação"},
        {"arredonda(salmes, 'duas')", "A função arredonda espera no argumento 2 um número inteiro"},
        {"correcaoaliqpensaon(800, admissao)", "A função correcaoaliqpensaon espera no argumento 2 um número"},
        {"qtdmesesant(3, 101)", "A função qtdmesesant espera no argumento 2 uma fórmula entre aspas simples"},
        {"qtdmesesant(3, 'soant(101')", "qtdmesesant espera no argumento 2 uma fórmula entre aspas simples; "
                                        "recebeu 'soant(101' (um texto): "},
    };
    for (const auto &[formula, mensagem] : recusadas) {
        const std::string erro = Vincula(formula);
        EXPECT_NE(erro.find(mensagem), std::string::npos) << formula << ": " << erro;
    }
}

TEST(VocabularioArgumentos, ArgumentsWhoseKindFitsOrShowsOnlyWhenEvaluatedPass) {
    const char *aceitas[] = {
        "salmes(202301) + salmes('202301') + salmes",
        "dia('31/12/2024') + mes(admissao) + ano(iif(admmes, admissao, demissao))",
        "so(100, '0200', 300 + 1) + rf(codcol)",
        "soclass('0.100', '0.110') + soclass(0.100)",
        "arredonda(salmes / 3, 2) + corta(salmes, 1 + 1)",
        "qtdmesesant(3, 'soant(101)', 1, 'so(101)')",
        "maiorvalor(iif(admmes, 'a', 1), 2)",
        "so(100,,200)",
    };
    for (const char *formula : aceitas)
        EXPECT_EQ(Vincula(formula), "") << formula;
}

// The example formulas of the families' own descriptions (taxes, salaries, advances, sums, termination,
// 13th salary, vacation): every name they use is registered, and they compile and bind.
TEST(VocabularioArgumentos, TheFamiliesExampleFormulasCompileAndBind) {
    const char *exemplos[] = {
        // taxes, contributions and dependants
        "valorinssn",
        "baseinss",
        "basetetoinss",
        "tetoinss",
        "valfatursimples",
        "valorsf(1500)",
        "basesf",
        "correcaoaliqpensaon(800)",
        "correcaoaliqpensaon(800, 27.5)",
        "depir(202401)",
        "depir",
        "depsf",
        // salaries, hours, days and additionals
        "salmes",
        "salmes(202301)",
        "salhoresp(1,3)",
        "salhoresp(3,1)",
        "peradicins",
        "baseadicins",
        "percsindape(' abc ')",
        // salary advance, instalments and payroll loans
        "valorparcela",
        "valortotalparcelaprov",
        "valortotalparceladesc",
        "complemento13folha",
        "valorcomplemento13folha",
        // sums, totals, earlier values and averages
        "mediaferiasproporcresc(1, 2)",
        "mediaferiasproporcrescexc(1, 2)",
        "mediaferiasproporc(1, 2)",
        "mediaferiasproporc(2, 1)",
        "mediaferiasproporc2(1, 2)",
        "totvalfer",
        "totpro",
        "qtdmesesant(1, 'so(101)', 3)",
        "sofnfc(100, 200)",
        "so(101)",
        "soant(101)",
        "qtdmesesant(3, 'soant(101)')",
        "soclass('0.100', '0.110')",
        // termination data
        "temdireito13rescisao",
        "meses13",
        "liminaravprevindseg",
        "liminaravprevindpat",
        "diasestabilidadeRedSusp(50)",
        "diasestabilidadeRedSusp(50, false)",
        "avpreviointermitente",
        "iif(rescmes, 1, 0)",
        // the 13th salary
        "diasanomat13",
        "faltasmar",
        "val13s",
        "valinss13spago",
        // vacation and the termination preparation
        "diascalcferias",
        "feriasproprescadicins",
        "meses13rescadicnot",
        "adto13nasferias",
        "baseinssferfol",
    };
    for (const char *formula : exemplos) {
        EXPECT_EQ(NaoRegistrados(formula), std::vector<std::string>{}) << formula;
        EXPECT_EQ(Vincula(formula), "") << formula;
    }
}

} // namespace
} // namespace folha
