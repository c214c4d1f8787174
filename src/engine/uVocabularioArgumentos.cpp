// The kinds of the arguments of the vocabulary's names, by family, and their check when a formula is
// bound to the interpreter: an argument whose text shows a kind the name cannot use is refused then,
// with the name, the kind expected and the argument given ("salmes('jan')", "dia(25)", "so(true)").
#include "engine/uVocabulario.h"

#include "platform/StringUtils.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/ParserFormulaJOV.h"
#include "platform/jovcomp/ParserFormulaTree.h"

#include <cctype>
#include <cmath>

namespace folha {

// Gives the phrase that ConfereArgumentos places after "espera no argumento N". The switch has no
// default, so a compiler can warn when a new kind is left out; taQualquer and any value outside
// the enum fall to the last return.
const char *NomeTipoArgumento(TTipoArgumento prTipo) {
    switch (prTipo) {
    case TTipoArgumento::taNumero:
        return "um número";
    case TTipoArgumento::taInteiro:
        return "um número inteiro";
    case TTipoArgumento::taCodigo:
        return "um código (número inteiro ou texto de dígitos)";
    case TTipoArgumento::taClasse:
        return "uma classificação (texto ou número)";
    case TTipoArgumento::taTexto:
        return "um texto";
    case TTipoArgumento::taData:
        return "uma data (nome que dá uma data ou texto dd/mm/aaaa)";
    case TTipoArgumento::taLogico:
        return "um valor lógico";
    case TTipoArgumento::taFormula:
        return "uma fórmula entre aspas simples";
    case TTipoArgumento::taQualquer:
        break;
    }
    return "qualquer valor";
}

namespace {

using namespace parser_formula_tree;

//! What the text of an argument shows of its kind.
enum class TTipoVisto { tvDesconhecido, tvNumero, tvTexto, tvLogico, tvData };

// Fills the parentheses of the refusal message. tvDesconhecido does not get that far, because
// Aceita lets an unknown kind through before anything else is tested.
const char *NomeVisto(TTipoVisto prTipo) {
    switch (prTipo) {
    case TTipoVisto::tvNumero:
        return "um número";
    case TTipoVisto::tvTexto:
        return "um texto";
    case TTipoVisto::tvLogico:
        return "um valor lógico";
    case TTipoVisto::tvData:
        return "uma data";
    case TTipoVisto::tvDesconhecido:
        break;
    }
    return "um valor";
}

// Reads the result type given to a name in DescreveNomes. Five numeric types collapse into
// tvNumero, so whether a name gives a whole number is lost here; taInteiro therefore accepts a
// name described as tnMoeda.
TTipoVisto TipoDoNome(TTipoNome prTipo) {
    switch (prTipo) {
    case TTipoNome::tnMoeda:
    case TTipoNome::tnTaxa:
    case TTipoNome::tnDias:
    case TTipoNome::tnInteiro:
    case TTipoNome::tnNumero:
        return TTipoVisto::tvNumero;
    case TTipoNome::tnLogico:
        return TTipoVisto::tvLogico;
    case TTipoNome::tnTexto:
        return TTipoVisto::tvTexto;
    case TTipoNome::tnData:
        return TTipoVisto::tvData;
    case TTipoNome::tnIndefinido:
        break;
    }
    return TTipoVisto::tvDesconhecido;
}

// A null literal shows no kind, so it ends as tvDesconhecido and is accepted for every argument.
TTipoVisto TipoDoLiteral(const Variant &v) {
    switch (v.Type()) {
    case VarType::Integer:
    case VarType::Money:
    case VarType::Real:
        return TTipoVisto::tvNumero;
    case VarType::Text:
        return TTipoVisto::tvTexto;
    case VarType::Boolean:
        return TTipoVisto::tvLogico;
    case VarType::Date:
        return TTipoVisto::tvData;
    case VarType::Null:
        break;
    }
    return TTipoVisto::tvDesconhecido;
}

//! The kind a node's text shows, without evaluating anything.
TTipoVisto TipoDoNo(const CompiledFormula &f, uint32_t no) {
    // The recursive calls below pass child indexes unchecked and rely on this guard, which must
    // stay ahead of the access to f.nodes.
    if (no == NoNode || no >= f.nodes.size())
        return TTipoVisto::tvDesconhecido;
    const Node &n = f.nodes[no];
    switch (n.kind) {
    case NodeKind::Literal:
        return TipoDoLiteral(f.literals[n.a]);
    case NodeKind::Name: {
        // An id without an entry or a description gives tvDesconhecido, so a name that nobody
        // described is never the cause of a refusal.
        const TVocabulario &v = TVocabulario::Instancia();
        const uint32_t id = f.names[n.a].id;
        const TDescricaoNome *d = v.Entrada(id) ? v.Descricao(id) : nullptr;
        return d ? TipoDoNome(d->Tipo) : TTipoVisto::tvDesconhecido;
    }
    case NodeKind::Unary:
        // The operand is not inspected: the operator alone decides, so a minus sign before a text
        // still counts as a number.
        return n.op == OpCode::Not ? TTipoVisto::tvLogico : TTipoVisto::tvNumero;
    case NodeKind::Binary:
        // Any operator of this node kind other than Pow counts as logical. An arithmetic operator
        // added as a Binary node would need its own case here, or its result would be refused as a
        // number.
        return n.op == OpCode::Pow ? TTipoVisto::tvNumero : TTipoVisto::tvLogico;
    case NodeKind::Chain: {
        // Logical operators give a logical value; arithmetic a number, except "+" over a text (joins).
        bool logico = true, juntaTexto = false;
        // n.a is the first operand; n.b is the index of the first following item in f.chain and
        // n.c the number of items, each holding an operator and its right operand.
        TTipoVisto primeiro = TipoDoNo(f, n.a);
        for (uint32_t i = n.b; i < n.b + n.c; ++i) {
            const ChainItem &item = f.chain[i];
            const bool opLogico = item.op == OpCode::And || item.op == OpCode::Or || item.op == OpCode::Xor;
            // One operator other than And, Or or Xor is enough to take the whole chain out of the
            // logical kind.
            logico = logico && opLogico;
            // Each "+" looks at the chain's first operand and at its own right operand. In 1 + 2
            // both are numbers and the chain stays numeric; in 1 + 2 + 'a' the second "+" finds a
            // text. An operand of unknown kind counts as a possible join too.
            if (item.op == OpCode::Add &&
                (primeiro != TTipoVisto::tvNumero || TipoDoNo(f, item.node) != TTipoVisto::tvNumero))
                juntaTexto = true;
        }
        if (logico)
            return TTipoVisto::tvLogico;
        // A possible join is reported as unknown, not as text, because the operands alone do not
        // settle whether "+" adds or joins. Aceita then lets the argument pass.
        return juntaTexto ? TTipoVisto::tvDesconhecido : TTipoVisto::tvNumero;
    }
    case NodeKind::Iif: {
        // Only the two results are compared; the condition in n.a plays no part. With 1 and 2 the
        // kind is a number, with 1 and 'a' it is unknown.
        const TTipoVisto a = TipoDoNo(f, n.b), b = TipoDoNo(f, n.c);
        return a == b ? a : TTipoVisto::tvDesconhecido;
    }
    }
    return TTipoVisto::tvDesconhecido;
}

// Accepts "12" but neither "-12", "1.5" nor " 12": signs, separators and spaces all fail, so
// callers trim the text first. An empty text is refused explicitly, since the loop alone would
// accept it.
bool SoDigitos(const std::string &texto) {
    if (texto.empty())
        return false;
    // isdigit is undefined for negative values, which accented letters can give where char is
    // signed; hence the cast.
    for (char c : texto)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Tells whether a numeric literal has no fraction, whatever type holds it: 2, 2.00 and 2.0 all
// pass. Aceita calls it only for literals already seen as numbers, so the default branch is a
// plain refusal.
bool Inteiro(const Variant &v) {
    switch (v.Type()) {
    case VarType::Integer:
        return true;
    case VarType::Money: {
        const Currency c = v.AsCurrency();
        // The integer division drops the decimals and FromUnits rebuilds the amount from what is
        // left. For 3.5 the raw value 35000 gives 3 units, and 3 differs from 3.5, so it is
        // refused.
        return c == Currency::FromUnits(c.Raw() / Currency::Scale);
    }
    case VarType::Real: {
        const double d = v.AsFloat();
        // Negative whole values pass, as -3.0 equals its own floor; 2.5 fails, and so does a NaN,
        // which equals nothing.
        return std::floor(d) == d;
    }
    default:
        return false;
    }
}

// The conversion itself is the test: its result is thrown away and an exception means the text is
// not a number. The accepted forms are therefore exactly those AsCurrency takes.
bool TextoNumerico(const std::string &texto) {
    try {
        (void)Variant(Trim(texto)).AsCurrency();
        // Blank text is refused here, whatever the conversion made of it.
        return !Trim(texto).empty();
    } catch (const std::exception &) {
        return false;
    }
}

bool TextoData(const std::string &texto) {
    try {
        // Two outcomes mean "not a date": a conversion that throws and one that gives the null
        // date.
        return !Variant(Trim(texto)).AsDateTime().IsNull();
    } catch (const std::exception &) {
        return false;
    }
}

//! Whether an argument of the kind seen (and, for a literal, of that value) can serve as prTipo. A
//! formula given as text is compiled too: its own errors are the argument's (prDetalhe).
bool Aceita(TTipoArgumento prTipo, TTipoVisto prVisto, const Variant *prLiteral, std::string &prDetalhe) {
    // Only a kind that is plainly seen can be refused. Whatever cannot be told from the text
    // passes here and is left to the evaluation.
    if (prVisto == TTipoVisto::tvDesconhecido || prTipo == TTipoArgumento::taQualquer)
        return true;
    switch (prTipo) {
    case TTipoArgumento::taNumero:
        // A text serves only as a literal that converts: '12' passes and 'jan' does not. A text
        // produced by an expression is refused, as there is no value to try.
        return prVisto == TTipoVisto::tvNumero ||
               (prVisto == TTipoVisto::tvTexto && prLiteral && TextoNumerico(prLiteral->AsString()));
    case TTipoArgumento::taInteiro:
        // A literal must be whole, so salmes(1.5) is refused. The value of an expression is not
        // known at this point, so its being a number is enough.
        if (prVisto == TTipoVisto::tvNumero)
            return !prLiteral || Inteiro(*prLiteral);
        return prVisto == TTipoVisto::tvTexto && prLiteral && SoDigitos(Trim(prLiteral->AsString()));
    case TTipoArgumento::taCodigo:
        if (prVisto == TTipoVisto::tvNumero)
            return !prLiteral || Inteiro(*prLiteral);
        // Unlike taInteiro, this kind also takes a text that is not a literal, since its digits
        // cannot be checked yet. A literal still needs digits only: '0101' passes, 'jan' does not.
        return prVisto == TTipoVisto::tvTexto && (!prLiteral || SoDigitos(Trim(prLiteral->AsString())));
    case TTipoArgumento::taClasse:
    case TTipoArgumento::taTexto:
        // Dates and logical values are the two visible kinds refused here.
        return prVisto == TTipoVisto::tvNumero || prVisto == TTipoVisto::tvTexto;
    case TTipoArgumento::taData:
        // A number is never a date, which is why dia(25) is refused. A text that is not a literal
        // passes unchecked.
        return prVisto == TTipoVisto::tvData ||
               (prVisto == TTipoVisto::tvTexto && (!prLiteral || TextoData(prLiteral->AsString())));
    case TTipoArgumento::taLogico:
        // Numbers serve as logical values; among texts only the literals "true" and "false" do,
        // after trimming.
        return prVisto == TTipoVisto::tvLogico || prVisto == TTipoVisto::tvNumero ||
               (prVisto == TTipoVisto::tvTexto && prLiteral &&
                (SameText(Trim(prLiteral->AsString()), "true") || SameText(Trim(prLiteral->AsString()), "false")));
    case TTipoArgumento::taFormula:
        if (prVisto != TTipoVisto::tvTexto)
            return false;
        // The formula is compiled just to find its errors and the result is dropped. Only
        // EParserError becomes a refusal; another exception would leave this function. Text that
        // is not a literal passes uncompiled.
        if (prLiteral) {
            try {
                (void)CompileFormula(prLiteral->AsString());
            } catch (const EParserError &e) {
                // The leading ": " lets the detail follow directly after the closing parenthesis
                // of the message built in ConfereArgumentos.
                prDetalhe = ": " + e.Detail();
                return false;
            }
        }
        return true;
    case TTipoArgumento::taQualquer:
        break;
    }
    return true;
}

} // namespace

// Returns the message for the first argument refused, or an empty string when all pass. prPos is
// written only on a refusal, so the caller has to look at the returned text before using it.
// Nothing is evaluated: the checks read the compiled tree and the name descriptions.
std::string TVocabulario::ConfereArgumentos(const CompiledFormula &prFormula,
                                            const parser_formula_tree::NameRef &prNome, uint32_t &prPos) const {
    using namespace parser_formula_tree;
    // A name without declared kinds is not checked at all.
    const TArgumentosNome *declarados = Argumentos(prNome.id);
    if (!declarados)
        return "";
    for (uint32_t i = 0; i < prNome.arg_count; ++i) {
        const TTipoArgumento esperado = declarados->Tipo(i);
        // The arguments of one call sit side by side from first_arg, and arg_nodes and arg_spans
        // share the same index; the message below depends on that pairing.
        const uint32_t no = prFormula.arg_nodes[prNome.first_arg + i];
        if (no == NoNode) // an empty position is an empty value, as the functions always took it
            continue;
        const Node &n = prFormula.nodes[no];
        // Set only when the argument is a literal by itself. Aceita reads a null pointer as "kind
        // known, value not known".
        const Variant *literal = n.kind == NodeKind::Literal ? &prFormula.literals[n.a] : nullptr;
        const TTipoVisto visto = TipoDoNo(prFormula, no);
        std::string detalhe;
        if (Aceita(esperado, visto, literal, detalhe))
            continue;
        const ArgSpan &span = prFormula.arg_spans[prNome.first_arg + i];
        // An offset into prFormula.text, pointing at the argument and not at the name of the
        // function.
        prPos = span.offset;
        const std::string dado = Trim(prFormula.text.substr(span.offset, span.length));
        // For dia(25) this reads "A função dia espera no argumento 1 uma data (nome que dá uma
        // data ou texto dd/mm/aaaa); recebeu 25 (um número)". Positions are counted from 1 for the
        // user, and the argument is quoted as it was written.
        return "A função " + prNome.written + " espera no argumento " + std::to_string(i + 1) + " " +
               NomeTipoArgumento(esperado) + "; recebeu " + dado + " (" + NomeVisto(visto) + ")" + detalhe;
    }
    return "";
}

namespace {

using enum TTipoArgumento;

// The names of every family that take arguments, with their kinds.
const bool declarados = TVocabulario::Instancia().DeclaraArgumentos({
    // kind of calculation, dates and numbers
    {"dia", {taData}},
    {"mes", {taData}},
    {"ano", {taData}},
    {"inteiro", {taNumero}},
    {"maiorvalor", {taNumero, taNumero}},
    {"menorvalor", {taNumero, taNumero}},
    {"arredonda", {taNumero, taInteiro}},
    {"corta", {taNumero, taInteiro}},
    {"hd", {taNumero}},
    {"hd2", {taNumero}},
    {"dh", {taNumero}},
    // taxes, contributions and dependants
    {"correcaoaliqpensaon", {taNumero, taNumero}},
    {"correcaoaliqpensao13", {taNumero, taNumero}},
    {"correcaoaliqpensaofe", {taNumero, taNumero}},
    {"VALLANCPREVCOMP", {taCodigo}, 1},
    {"VALLANCPREVFAPI", {taCodigo}, 1},
    {"valorsf", {taNumero}},
    {"depir", {taInteiro}},
    // salaries, hours, days and additionals
    {"salmes", {taInteiro}},
    {"salhoresp", {taCodigo}, 1},
    {"percsindcod", {taCodigo}, 1},
    {"percsindape", {taTexto}, 1},
    {"temvaltrans", {taCodigo}, 1},
    {"qtdvaltrans", {taCodigo}, 1},
    {"qtdvalref", {taCodigo}, 1},
    // sums, totals, earlier values and averages
    {"so", {taCodigo}, 1},
    {"sointegral", {taCodigo}, 1},
    {"rf", {taCodigo}, 1},
    {"rfa", {taCodigo}, 1},
    {"soplanilha", {taCodigo}, 1},
    {"soplanilhaadsal", {taCodigo}, 1},
    {"soverbasassociadas", {taCodigo}, 1},
    {"soant", {taCodigo}, 1},
    {"soantint", {taCodigo}, 1},
    {"soant_umtercoferiascovid19", {taCodigo}, 1},
    {"rfant", {taCodigo}, 1},
    {"rfaant", {taCodigo}, 1},
    {"sofnfc", {taCodigo}, 1},
    {"rffnfc", {taCodigo}, 1},
    {"rfafnfc", {taCodigo}, 1},
    {"soclass", {taClasse}, 1},
    {"soclassint", {taClasse}, 1},
    {"soclassad13", {taClasse}, 1},
    {"soclass13", {taClasse}, 1},
    {"soclassfer", {taClasse}, 1},
    {"soclassabono", {taClasse}, 1},
    {"soclassferdobro", {taClasse}, 1},
    {"soclassabonoferdobro", {taClasse}, 1},
    {"qtdmesesant", {taInteiro, taFormula}, 2},
    {"mediaferiasproporc", {taCodigo}, 1},
    {"mediaferiasdobro", {taCodigo}, 1},
    {"mediaferiasproporc2", {taCodigo}, 1},
    {"mediaabonoproporc", {taCodigo}, 1},
    {"mediaferiasdobro2", {taCodigo}, 1},
    {"mediaabonodobro", {taCodigo}, 1},
    {"mediaferiasproporcresc", {taCodigo}, 1},
    {"mediaferiasproporcrescexc", {taCodigo}, 1},
    {"mediaferiasvencidasresc", {taCodigo}, 1},
    {"mediaferiasdobroresc", {taCodigo}, 1},
    {"mediaavisoprevio", {taCodigo}, 1},
    {"mediasitmaternidade", {taCodigo}, 1},
    {"mediasitmaternidadeemp", {taCodigo}, 1},
    {"mediasitauxiliodoenca", {taCodigo}, 1},
    {"mediasitauxiliodoenca15", {taCodigo}, 1},
    {"mediasitdoencareltrab", {taCodigo}, 1},
    {"mediasitacidentetrab", {taCodigo}, 1},
    {"mediasitacidentetrab15", {taCodigo}, 1},
    {"mediasitservicomilitar", {taCodigo}, 1},
    {"mediasitaposentinvalid", {taCodigo}, 1},
    {"mediasitmandatosindical", {taCodigo}, 1},
    {"mediasitlicensasemvenc", {taCodigo}, 1},
    {"mediasitoutras", {taCodigo}, 1},
    // termination data
    {"diasestabilidadeRedSusp", {taInteiro, taLogico}},
    // the 13th salary
    {"media13salario", {taCodigo}, 1},
    {"media13salarioresc", {taCodigo}, 1},
    {"media13salariorescexc", {taCodigo}, 1},
    {"mesesoutras13", {taCodigo}, 1},
    {"valverbaad13", {taCodigo}, 1},
    {"VALLANCPREVCOMP13", {taCodigo}, 1},
    {"VALLANCPREVFAPI13", {taCodigo}, 1},
    // vacation and the termination preparation
    {"refauxferiasfolha", {taCodigo}, 1},
    {"refferiasfolha", {taCodigo}, 1},
    {"valferiasfolha", {taCodigo}, 1},
    {"valferiasfolhacompl", {taCodigo}, 1},
    {"refauxadtosalfolha", {taCodigo}, 1},
    {"refadtosalfolha", {taCodigo}, 1},
    {"valadtosalfolha", {taCodigo}, 1},
    {"totrefauxverbaferias", {taCodigo}, 1},
    {"totrefverbaferias", {taCodigo}, 1},
    {"totvalverbaferias", {taCodigo}, 1},
});

} // namespace

} // namespace folha
