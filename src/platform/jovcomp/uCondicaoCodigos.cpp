/*
 * Turns code conditions into SQL text in two directions. CondicaoCodigos takes a text from
 * outside, splits it into tokens, then parses them by recursive descent while building a new text,
 * so the output holds only known words, checked numbers and the target column. CondicaoDosCodigos
 * starts from a list of integers and needs no parsing. Both give an empty text when there is
 * nothing to restrict.
 */
#include "platform/jovcomp/uCondicaoCodigos.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace folha {

namespace {

//! Reads a condition on one code column and writes it again from its own tokens: the column (any
//! alias dropped) becomes the target, numbers stay numbers, and nothing else gets through.
class TCondicaoCodigos {
public:
    // Tokenizing happens here, so a character or number that cannot be read throws from the
    // constructor, before Escreve runs.
    TCondicaoCodigos(const std::string &prTexto, const std::string &prColuna, const std::string &prDestino)
        : texto_(prTexto), coluna_(UpperCase(prColuna)), destino_(prDestino) {
        Tokeniza();
    }
    std::string Escreve() {
        if (tokens_.empty())
            return "";
        std::string r = Expressao();
        // The grammar stops at the first token it cannot use; anything left, such as the last
        // parenthesis of "BDCODCOL = 1)", refuses the whole text.
        if (pos_ != tokens_.size())
            Recusa();
        return r;
    }

private:
    struct Token {
        enum Tipo { Nome, Numero, Simbolo } tipo;
        std::string texto;
    };

    [[noreturn]] void Recusa() const { throw EDadosInvalidos("Condição inválida para " + coluna_ + ": " + texto_); }
    void Tokeniza() {
        const std::string &t = texto_;
        for (size_t i = 0; i < t.size();) {
            const unsigned char c = static_cast<unsigned char>(t[i]);
            if (std::isspace(c)) {
                ++i;
            } else if (std::isalpha(c) || c == '_') {
                size_t j = i;
                while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '_' || t[j] == '.'))
                    ++j;
                // Names are upper-cased here, which is why keywords are compared in capitals
                // further on and "and" or "And" both work. Dots stay inside the name, so
                // "C.BDCODCOL" is one token.
                tokens_.push_back({Token::Nome, UpperCase(t.substr(i, j - i))});
                i = j;
            } else if (std::isdigit(c) || (c == '-' && i + 1 < t.size() && std::isdigit((unsigned char)t[i + 1]))) {
                size_t j = i + 1;
                while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
                    ++j;
                // The length counts the minus sign, so at most ten digits, or nine after a minus,
                // reach stoll, which cannot overflow on them. The round trip through a number also
                // drops leading zeros: "007" becomes "7".
                if (j - i > 10)
                    Recusa();
                tokens_.push_back({Token::Numero, std::to_string(std::stoll(t.substr(i, j - i)))});
                i = j;
            } else {
                // Two-character operators must come before their one-character beginnings. With
                // "<" first, "<=" would split into "<" and "=", and the parser would refuse the
                // "=" where it wants a number.
                static const char *const simbolos[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", ",", "+"};
                bool achou = false;
                for (const char *s : simbolos)
                    if (t.compare(i, std::char_traits<char>::length(s), s) == 0) {
                        tokens_.push_back({Token::Simbolo, s});
                        i += std::char_traits<char>::length(s);
                        achou = true;
                        break;
                    }
                if (!achou)
                    Recusa();
            }
        }
    }
    // Looks without consuming, while Aceita also moves past the token on a match and Espera
    // refuses when there is none.
    bool Ve(const char *prTexto) const { return pos_ < tokens_.size() && tokens_[pos_].texto == prTexto; }
    bool Aceita(const char *prTexto) {
        if (!Ve(prTexto))
            return false;
        ++pos_;
        return true;
    }
    void Espera(const char *prTexto) {
        if (!Aceita(prTexto))
            Recusa();
    }
    std::string Numero() {
        if (pos_ >= tokens_.size() || tokens_[pos_].tipo != Token::Numero)
            Recusa();
        return tokens_[pos_++].texto;
    }
    // Joins terms in the order written, without grouping "and" before "or". The text keeps the
    // same order and parentheses, so the database applies its own precedence to it as it would to
    // the input.
    std::string Expressao() {
        std::string r = Termo();
        while (Ve("AND") || Ve("OR")) {
            const std::string juncao = Str(tokens_[pos_++].texto);
            r += " " + juncao + " " + Termo();
        }
        return r;
    }
    static std::string Str(const std::string &s) { return s == "AND" ? "and" : "or"; }
    //! Each "not" and parenthesis goes one level down; a text nested past any real condition is refused
    //! before the recursion can exhaust the stack.
    std::string Termo() {
        if (++nivel_ > MaxNivel)
            throw EDadosInvalidos("Condição inválida para " + coluna_ + ": aninhada demais (mais de " +
                                  std::to_string(MaxNivel) + " níveis de parênteses ou \"not\")");
        std::string r;
        if (Aceita("NOT")) {
            r = "not " + Termo();
        } else if (Aceita("(")) {
            r = "(" + Expressao() + ")";
            Espera(")");
        } else {
            r = Predicado();
        }
        // Given back on the way out, so only nesting counts: a long chain of predicates joined by
        // "or" at the top stays at level one.
        --nivel_;
        return r;
    }
    std::string Predicado() {
        if (pos_ >= tokens_.size() || tokens_[pos_].tipo != Token::Nome)
            Recusa();
        const std::string &nome = tokens_[pos_].texto;
        const size_t ponto = nome.rfind('.');
        // Only the part after the last dot must match the column; the alias in the text is dropped
        // and destino_ is written instead.
        if ((ponto == std::string::npos ? nome : nome.substr(ponto + 1)) != coluna_)
            Recusa();
        ++pos_;
        // "column + 0": the column kept out of the index, the list a test on the rows a range found.
        std::string col = destino_;
        if (Aceita("+")) {
            // Zero is the only addend accepted, as it leaves the column's value unchanged.
            if (Numero() != "0")
                Recusa();
            col += " + 0";
        }
        if (Aceita("IS")) {
            const bool nao = Aceita("NOT");
            Espera("NULL");
            return col + (nao ? " is not null" : " is null");
        }
        // This "not" stands between the column and IN or BETWEEN; one before the column is taken
        // by Termo.
        const bool nao = Aceita("NOT");
        if (Aceita("IN")) {
            Espera("(");
            // Written as the lists of a page are ("1,2,3"): a page's text is cut to fit the selection's
            // 2,000 characters, and a space after each comma would take it past them.
            std::string lista = Numero();
            while (Aceita(","))
                lista += "," + Numero();
            Espera(")");
            return col + (nao ? " not in (" : " in (") + lista + ")";
        }
        if (Aceita("BETWEEN")) {
            // The lower bound and its "and" are consumed here, before Expressao could take that
            // "and" for a join. In "BDCODCOL between 3 and 9 and BDCODCOL <> 5" only the second
            // "and" joins predicates.
            std::string de = Numero();
            Espera("AND");
            return col + (nao ? " not between " : " between ") + de + " and " + Numero();
        }
        // "Not" followed by a comparison, as in "BDCODCOL not = 3", is no valid form.
        if (nao)
            Recusa();
        for (const char *op : {"=", "<>", "!=", "<=", ">=", "<", ">"})
            if (Aceita(op))
                return col + " " + op + " " + Numero();
        Recusa();
    }

    static constexpr int MaxNivel = 200;
    std::string texto_, coluna_, destino_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int nivel_ = 0;
};

} // namespace

std::string CondicaoCodigos(const std::string &prCondicao, const std::string &prColuna, const std::string &prAlias) {
    const std::string destino = prAlias.empty() ? UpperCase(prColuna) : prAlias + "." + UpperCase(prColuna);
    return TCondicaoCodigos(prCondicao, prColuna, destino).Escreve();
}

std::string CondicaoDosCodigos(const std::vector<int> &prCodigos, const std::string &prColuna) {
    // Works on a sorted copy without repeats; the range test and the search for runs below both
    // depend on that order.
    std::vector<int> codigos = prCodigos;
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    if (codigos.empty())
        return "";
    const std::string faixa =
        prColuna + " between " + std::to_string(codigos.front()) + " and " + std::to_string(codigos.back());
    // Sorted distinct codes fill their range exactly when its width equals their number: 3, 4, 5
    // gives 5 - 3 + 1 = 3. The width is computed in long long because the span of two ints can
    // overflow an int. A single code 7 comes out as "between 7 and 7".
    if (static_cast<long long>(codigos.back()) - codigos.front() + 1 == static_cast<long long>(codigos.size()))
        return faixa;
    std::vector<std::string> partes;
    std::string lista;
    int na_lista = 0;
    const auto fecha_lista = [&] {
        if (na_lista > 0)
            partes.push_back(prColuna + " + 0 in (" + lista + ")");
        lista.clear();
        na_lista = 0;
    };
    // Each pass takes one run of consecutive codes, i to j. For 1, 2, 3, 7, 9 the first run
    // becomes "between 1 and 3", while 7 and 9 gather in one list, giving "(C between 1 and 9 and
    // (C between 1 and 3 or C + 0 in (7,9)))".
    for (size_t i = 0; i < codigos.size();) {
        size_t j = i;
        while (j + 1 < codigos.size() && codigos[j + 1] == codigos[j] + 1)
            ++j;
        // A difference of 2 means three codes; a pair such as 7, 8 goes to the list.
        if (j - i >= 2) {
            partes.push_back(prColuna + " between " + std::to_string(codigos[i]) + " and " +
                             std::to_string(codigos[j]));
        } else {
            for (size_t k = i; k <= j; ++k) {
                lista += (lista.empty() ? "" : ",") + std::to_string(codigos[k]);
                // A full list is closed at once and the next code opens another: 2,500 isolated
                // codes give lists of 1,000, 1,000 and 500.
                if (++na_lista == 1000)
                    fecha_lista();
            }
        }
        i = j + 1;
    }
    // Writes the last, partly filled list; the count test in fecha_lista keeps an empty "in ()"
    // out.
    fecha_lista();
    std::string texto;
    for (const std::string &p : partes)
        texto += (texto.empty() ? "" : " or ") + p;
    // Several parts need their own parentheses, since "and" binds tighter than "or" and the outer
    // range would otherwise limit only the first part.
    return "(" + faixa + " and " + (partes.size() > 1 ? "(" + texto + ")" : texto) + ")";
}

} // namespace folha
