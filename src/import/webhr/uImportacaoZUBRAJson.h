#pragma once
// The JSON rows of the web-HR import. A registration row may carry a JSON object instead of a record
// line; before it reaches the record class of its code it is turned into the line that class reads:
// an object of the code's JSON record class (our own uJSONClassZUBRASocial) is filled from the JSON
// members, each member going to the property of its name, and asked for its import line.
//
// `Tjson_php` is the base of the JSON record classes: a class declares its properties (one per JSON
// member, with the kind of value it takes) and writes its line; `CreateClasse` fills any of them. A
// property takes a text, an integer, a decimal number, a date or a list of texts (`TArrayOfStringphp`);
// a member whose value does not fit its property's kind stops the row with a message that names the
// member, which the import manager shows as the row's error line.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace folha {

//! A property that receives a JSON array of texts.
using TArrayOfStringphp = std::vector<std::string>;

//! The kind of value a property of a JSON record class takes.
enum class TTipoPropriedadeJson {
    tpjTexto,   //!< any text, unchanged
    tpjInteiro, //!< an integer (a JSON number, digits, or true/false as 1/0)
    tpjDecimal, //!< a decimal number, kept with a decimal comma ("2000,50")
    tpjData,    //!< a date, kept as DD/MM/YYYY (DD/MM/YYYY, YYYY-MM-DD and ISO date-times are read)
    tpjLista,   //!< `TArrayOfStringphp`
};

//! One property: the JSON member it receives (without the leading "_") and its kind.
struct TPropriedadeJson {
    const char *Nome;
    TTipoPropriedadeJson Tipo;
};

//! The properties of a class, found by member name in any letter case.
class TPropriedadesJson {
public:
    explicit TPropriedadesJson(std::vector<TPropriedadeJson> prLista);
    const std::vector<TPropriedadeJson> &Lista() const { return FLista; }
    //! The property of a member; nullptr when the class has none of that name.
    const TPropriedadeJson *Busca(const std::string &prMembro) const;

private:
    std::vector<TPropriedadeJson> FLista;
    std::unordered_map<std::string, size_t> FPorNome; //!< by the name in small letters
};

//! The top-level members of a JSON object, in the order of the text.
using TParesJson = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

class Tjson_php {
public:
    Tjson_php() = default;
    virtual ~Tjson_php() = default;

    //! The top-level members of the JSON object of the text; nullopt when the text is not a JSON
    //! object (FErroLeitura of CreateClasse's object then tells why).
    static std::optional<TParesJson> GetUnMarshal(const std::string &prTexto, std::string *prErro = nullptr);

    //! A new object of class T with its properties filled from the members of the JSON text (members
    //! without a property are skipped). An unreadable text gives an object with its initial values and
    //! the reason in FErroLeitura. The caller owns the object.
    template <class T> static std::unique_ptr<T> CreateClasse(const std::string &prJSON) {
        std::unique_ptr<T> obj = std::make_unique<T>();
        static_cast<Tjson_php &>(*obj).Preenche(prJSON);
        return obj;
    }

    //! The value a member's text is stored as (the plain class keeps it unchanged).
    virtual std::string fTrataString(const std::string &prTexto) const { return prTexto; }
    //! The import line of the object: the record line the record class of its code reads.
    virtual std::string GetStringImportacao() const { return ""; }

    //! The host's customisation code, set before the line is asked for.
    int FCodPersonalizacao = 0;
    int CodigoPersonalizacao() const { return FCodPersonalizacao; }
    void SetCodigoPersonalizacao(int prCodigo) { FCodPersonalizacao = prCodigo; }

    //! Why the JSON text could not be read; empty when it was.
    std::string FErroLeitura;

    //! The stored value of a property ("" when the member was absent, null or empty).
    const std::string &Valor(const std::string &prNome) const;
    const TArrayOfStringphp &Lista(const std::string &prNome) const;
    //! Whether the member came in the JSON text (with any value, null included).
    bool Informado(const std::string &prNome) const;

protected:
    //! The properties of the class; the plain class has none.
    virtual const TPropriedadesJson &Propriedades() const;

private:
    void Preenche(const std::string &prJSON);
    //! Sets one property from a member's value (the member's text, or its items for a list).
    void SetPropriedade(const TPropriedadeJson &prProp, const nlohmann::ordered_json &prValor);

    std::unordered_map<std::string, std::string> FValores; //!< by property name
    std::unordered_map<std::string, TArrayOfStringphp> FListas;
    std::unordered_map<std::string, bool> FInformados;
};

//! One position of a record line and the member (with its kind) that fills it.
struct TCampoLinhaJson {
    int Pos;
    const char *Membro;
    TTipoPropriedadeJson Tipo = TTipoPropriedadeJson::tpjTexto;
};

//! The record line of prQtd positions that an object's members fill: the record code at position 0 (unless
//! a member fills it), each member's value at its position, a ";" inside a value as "§".
std::string LinhaDasPosicoes(const Tjson_php &prObjeto, int prCodigo, int prQtd,
                             const std::vector<TCampoLinhaJson> &prCampos);
//! The properties of the members of the positions, each once, then prExtras.
TPropriedadesJson PropriedadesDasPosicoes(const std::vector<TCampoLinhaJson> &prCampos,
                                          const std::vector<TPropriedadeJson> &prExtras = {});

//! The JSON record class of one record code: the form whose permission the conversion asks first
//! (empty: always allowed), the class, and the fill operations its class runs after the members.
struct TClasseJSONZubra {
    int Codigo;
    const char *Form;
    const char *Classe;
    std::vector<const char *> Preenchimentos;
};

//! The record codes whose JSON rows have a JSON record class, in the order of the code.
const std::vector<TClasseJSONZubra> &ClassesJSONZubra();
//! The entry of a code; nullptr for a code whose JSON rows convert to an empty line.
const TClasseJSONZubra *ClasseJSONZubra(int prCodigo);

//! The line of a filled object, given the host's customisation code first; an object whose JSON text
//! could not be read stops the row (the import manager names it "Formato JSON inválido").
std::string LinhaImportacao(Tjson_php &prObjeto);

//! The conversion of one JSON text by class T.
template <class T> std::string ConverteJSONPorClasse(const std::string &prJSON) {
    return LinhaImportacao(*Tjson_php::CreateClasse<T>(prJSON));
}

//! The member's text as a JSON record class stores it: a string's own text, "null" for null, the JSON
//! text of any other value.
std::string TextoDoValorJson(const nlohmann::ordered_json &prValor);

//! A member's text as the value of a property of the kind; raises, naming the member, when the text
//! is not of that kind. An empty text stays empty.
std::string ValorDoTipo(TTipoPropriedadeJson prTipo, const std::string &prMembro, const std::string &prTexto);
//! A date text as DD/MM/YYYY; nullopt when it is not a date ("" for the empty and the zero dates).
std::optional<std::string> DataDDMMAAAA(const std::string &prTexto);

} // namespace folha
