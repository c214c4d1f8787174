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
#include "platform/Variant.h"
#include "platform/jovcomp/ParserFormulaArgs.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace folha {

class TIntCalc;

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

private:
    std::deque<TEntradaVocabulario> FEntradas;
    std::deque<std::string> FFamilias;
    std::vector<const TEntradaVocabulario *> FTabela; //!< by name number: the answering entry
    std::unordered_map<std::string, uint32_t> FIds;   //!< lower-cased registered name -> number
    std::deque<TDescricaoNome> FTextos;               //!< the descriptions given
    std::vector<const TDescricaoNome *> FDescricoes;  //!< by name number
};

} // namespace folha
