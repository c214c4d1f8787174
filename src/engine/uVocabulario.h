#pragma once
// The payroll vocabulary: every name a pay-item formula can ask the interpreter for, kept as a registry
// of handlers instead of a chain of name comparisons.
//
// How a family of names joins it (taxes, salaries, sums, termination data, ...):
//  1. In the family's own .cpp, list its names with a handler each and the cache rule of its table:
//       static const bool registrada = TVocabulario::Instancia().RegistraFamilia(
//           TPrecedenciaVocabulario::pvSalarios, "salários",
//           {{"salmes", [](TIntCalc &p, TArgs &a) { return Variant(p.SalMes(a[0].AsInteger())); },
//             TCacheNome::cnNenhum},
//            {"diastrab", ..., TCacheNome::cnCalculado, VarType::Money}});
//     The registration runs once, when the program starts (every engine unit is linked whole).
//  2. A name is found without regard to letter case. When two families register the same name, the
//     family of the lower precedence answers, whichever registered first: the precedence follows the
//     order in which the interpreter's groups are asked (its own names, then the 13th salary, vacation,
//     termination preparation, and last the framework's own names).
//  3. A formula's names are numbered when it is compiled (FormulaNameId) and the registry keeps a
//     handler per number, so evaluating a name is an index into a table, never a text comparison.
//     Registering a family later (a test) rebinds the table; do it before calculations run on threads.
//  4. Every occurrence of a name in a formula calls its handler again. Names whose value follows the
//     items calculated so far (the sums) register with cnNenhum and are computed at every occurrence;
//     the others state how the employee's formula cache keeps them (cnCalculado: looked up first and
//     stored on a miss; cnCalculadoRef0: the same under reference 0; cnSempre: computed and stored on
//     every use; cnNenhum: neither). A cached name states the kind of its value (VarType), so that an
//     entry stored by a payroll function field by field answers with the same kind. The cache keeps a
//     registered name under its number, so a cached name is found again without touching its text; a
//     payroll function that stores or reads a registered name by its text (FListaForm.Add(FReferencia,
//     "valorinssn", ...)) meets the same entry.
//  5. A name no family knows reaches the framework, which raises "Nome desconhecido: <name>".
//  6. Each family describes its names for the clerk who writes formulas (folha formula --nomes) with
//     DescreveNomes, right after registering them: the kind of the result, the arguments and one line of
//     meaning. A name whose argument count is declared is checked when a formula is bound to the
//     interpreter: a call with fewer or more arguments fails before anything is evaluated.
//  7. The kinds of the arguments (a reference, codes, classifications, a date...) are declared apart,
//     per family, in uVocabularioArgumentos.cpp (DeclaraArgumentos) and checked at the same time: an
//     argument of a kind the name cannot use (salmes('jan'), dia(25), so(true)) fails then too.
#include "platform/Variant.h"
#include "platform/jovcomp/ParserFormulaArgs.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace folha {

class TIntCalc;
class CompiledFormula;
namespace parser_formula_tree {
struct NameRef;
}

//! The order in which the interpreter's groups of names answer (lower first).
enum class TPrecedenciaVocabulario : int {
    pvGeral = 100,              //!< kind of calculation and employee, dates, number functions
    pvImpostos = 200,           //!< taxes, contributions, dependants
    pvSalarios = 300,           //!< salaries, hours, days, additionals
    pvAdiantamentos = 400,      //!< salary advance, instalments, payroll loans
    pvSomas = 500,              //!< sums, totals, earlier values, averages
    pvRescisao = 600,           //!< termination data
    pv13Salario = 700,          //!< the 13th-salary group
    pvFerias = 800,             //!< the vacation group
    pvPreparacaoRescisao = 900, //!< the termination-preparation group
    pvFramework = 1000,         //!< the parser framework's own names
};

//! How the employee's formula cache keeps a name.
enum class TCacheNome : uint8_t {
    cnNenhum,        //!< computed on every occurrence, nothing stored
    cnCalculado,     //!< looked up under (reference, name); computed and stored on a miss
    cnCalculadoRef0, //!< as cnCalculado, under reference 0
    cnSempre,        //!< computed and stored on every use
};

//! Answers one name: the interpreter and the call's arguments (evaluated, in order) give the value.
using THandlerNome = Variant (*)(TIntCalc &, TArgs &);

struct TNomeVocabulario {
    const char *Nome;
    THandlerNome Handler;
    TCacheNome Cache = TCacheNome::cnNenhum;
    VarType Tipo = VarType::Null; //!< kind of a cached value (the cache field it fills)
};

//! The kind of value a name answers.
enum class TTipoNome : uint8_t {
    tnIndefinido, //!< not described
    tnMoeda,      //!< an amount (Currency)
    tnTaxa,       //!< a rate or percentage (Currency)
    tnDias,       //!< a count of days as fixed point (Currency)
    tnInteiro,
    tnLogico,
    tnTexto,
    tnData,
    tnNumero, //!< a number of the kind of its arguments
};

//! The text of a kind as the listing of names prints it ("moeda", "lógico", ...).
const char *NomeTipo(TTipoNome prTipo);

//! What a name means to the clerk: its kind, its arguments and one line of meaning.
struct TDescricaoNome {
    const char *Nome;
    TTipoNome Tipo = TTipoNome::tnIndefinido;
    int8_t ArgsMin = -1;          //!< fewest arguments; -1 when the count is not declared (not checked)
    int8_t ArgsMax = -1;          //!< most arguments; -1 for no limit
    const char *Argumentos = "";  //!< the arguments in words ("referência AAAAMM", "códigos de verba...")
    const char *Significado = ""; //!< one line of meaning
    //! The arguments' count in words ("0", "0 a 1", "1 ou mais"); empty when not declared.
    std::string Aridade() const;
    //! Whether a call with prDados arguments fits the declared count.
    bool AceitaArgs(int prDados) const;
};

//! The kind an argument must have. It is checked when a formula is bound, wherever the argument's text
//! shows its kind (a literal, a described name, an operation); an argument whose kind only shows when
//! it is evaluated (an iif with branches of two kinds) passes, and its function converts it as before.
enum class TTipoArgumento : uint8_t {
    taQualquer,
    taNumero,  //!< an amount, rate or count
    taInteiro, //!< a whole number (a reference AAAAMM, a count of months)
    taCodigo,  //!< a code (pay item, plan, average kind): a whole number or a text of digits
    taClasse,  //!< a classification prefix: a text, or a number taken as written
    taTexto,
    taData,    //!< a date: a name that gives a date, or a text dd/mm/aaaa
    taLogico,  //!< true or false (a number counts as true when not 0)
    taFormula, //!< a formula written as a text, evaluated by the function
};

//! The kinds of a name's arguments, in order; the last Repete kinds serve again, in turn, for every
//! further argument (a list of codes; pairs of months and formula).
struct TArgumentosNome {
    const char *Nome;
    std::vector<TTipoArgumento> Tipos;
    uint8_t Repete = 0;
    //! The kind of the argument at prIndice (0-based); taQualquer past the declared ones.
    TTipoArgumento Tipo(size_t prIndice) const;
};

//! The kind an argument must have in words ("um número inteiro").
const char *NomeTipoArgumento(TTipoArgumento prTipo);

//! One registered name with its family.
struct TEntradaVocabulario {
    std::string Nome;
    THandlerNome Handler;
    TCacheNome Cache;
    VarType Tipo;
    TPrecedenciaVocabulario Precedencia;
    const std::string *Familia;
    uint32_t Id = 0; //!< the name's number (FormulaNameId): the key of its cache entries
};

class TVocabulario {
public:
    //! The process's registry.
    static TVocabulario &Instancia();

    //! Registers a family's names at its precedence; answers true (for static registration).
    bool RegistraFamilia(TPrecedenciaVocabulario prPrecedencia, const std::string &prFamilia,
                         const std::vector<TNomeVocabulario> &prNomes);
    //! The entry bound to a name number; nullptr when no family knows the name.
    const TEntradaVocabulario *Entrada(uint32_t prId) const { return prId < FTabela.size() ? FTabela[prId] : nullptr; }
    //! The entry of a name by its text (any letter case); nullptr when unknown.
    const TEntradaVocabulario *Procura(const std::string &prNome) const;
    //! How many names are registered (all families, duplicates included).
    int Count() const { return static_cast<int>(FEntradas.size()); }
    //! Every registered name, in order of registration (duplicates included).
    const std::deque<TEntradaVocabulario> &Entradas() const { return FEntradas; }

    //! Describes names (any letter case); a later description of a name replaces the earlier one.
    bool DescreveNomes(const std::vector<TDescricaoNome> &prDescricoes);
    //! The description of a name number; nullptr when the name is not described.
    const TDescricaoNome *Descricao(uint32_t prId) const {
        return prId < FDescricoes.size() ? FDescricoes[prId] : nullptr;
    }
    //! The description of a name by its text (any letter case); nullptr when not described.
    const TDescricaoNome *Descricao(const std::string &prNome) const;
    //! Every description given, in order.
    const std::deque<TDescricaoNome> &Descricoes() const { return FTextos; }

    //! Declares the kinds of names' arguments (any letter case); a later declaration replaces the earlier.
    bool DeclaraArgumentos(const std::vector<TArgumentosNome> &prArgumentos);
    //! The declared kinds of a name number's arguments; nullptr when not declared.
    const TArgumentosNome *Argumentos(uint32_t prId) const {
        return prId < FArgumentos.size() ? FArgumentos[prId] : nullptr;
    }
    //! Checks the kinds of the arguments of one call of a formula (a registered name with declared
    //! kinds): the text of the error, with prPos the offset of the argument in the formula, or empty.
    std::string ConfereArgumentos(const CompiledFormula &prFormula, const parser_formula_tree::NameRef &prNome,
                                  uint32_t &prPos) const;

private:
    std::deque<TEntradaVocabulario> FEntradas;
    std::deque<std::string> FFamilias;
    std::vector<const TEntradaVocabulario *> FTabela; //!< by name number: the answering entry
    std::unordered_map<std::string, uint32_t> FIds;   //!< lower-cased registered name -> number
    std::deque<TDescricaoNome> FTextos;               //!< the descriptions given
    std::vector<const TDescricaoNome *> FDescricoes;  //!< by name number
    std::deque<TArgumentosNome> FDeclaracoes;         //!< the argument kinds declared
    std::vector<const TArgumentosNome *> FArgumentos; //!< by name number
};

} // namespace folha
