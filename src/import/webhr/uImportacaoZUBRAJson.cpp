#include "import/webhr/uImportacaoZUBRAJson.h"

#include "import/webhr/uImportacaoZUBRA.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uUtil_JOV.h"
#include "platform/jovconn/uUtilGlobal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace folha {

// --- the JSON record classes of the record codes ------------------------------------------------------

const std::vector<TClasseJSONZubra> &ClassesJSONZubra() {
    static const std::vector<TClasseJSONZubra> classes{
        {3, "frCadColaboradores", "Tjson_funcionario_contribuinte_php", {}},
        {4, "frCadContribuintes", "Tjson_contribuinte_php", {}},
        {5, "frCadDependentesCol", "Tjson_dependente_php", {}},
        {6, "frCadMedicos", "Tjson_medico_php", {}},
        {7, "frCadInstEstagio", "Tjson_estagio_instituicao_ensino_php", {}},
        {8, "frCadAgenteEstagio", "Tjson_estagio_agente_integracao_php", {}},
        {9, "frCadEstagio", "Tjson_estagio_php", {}},
        {18, "frLancamentoCipa", "Tjson_mandato_cipa_php", {}},
        {30, "frCadAdmissaoPreliminar", "Tjson_admissao_preliminar_php", {}},
        {31, "frLancamentoTrabalhoVerdeAmarelo", "Tjson_verde_amarelo_php", {}},
        {51, "frCadColaboradores", "Tjson_alteracao_salarial_php", {}},
        {52, "frCadColaboradores", "Tjson_alteracao_funcao_php", {}},
        {53, "frCadColaboradores", "Tjson_alteracao_quadro_horario_php", {}},
        {54, "frLancamentoSituacaoColaborador", "Tjson_afastamento_php", {}},
        // the vacation rows are filled by Tjson_agendamento_ferias_php, called on Tjson_ferias_php
        {55, "frCalculoIndividualFerias", "Tjson_ferias_php", {}},
        {56, "frCalculoIndividualAd13Salario", "Tjson_salario13_agendamento_php", {}},
        {57, "frCalculoIndividual13Salario", "Tjson_salario13_agendamento_php", {}},
        {58, "frCalculoIndividualFolhaNormal", "Tjson_rescisao_php", {}},
        {101, "frCadIsencoesRecEmpresa", "Tjson_isencao_empresa_php", {}},
        {102, "frCadRenIsencoesRecEmpresa", "Tjson_isencao_empresa_renovacao_php", {}},
        {103, "frCadastroProcessos", "Tjson_processo_judicial_php", {}},
        {104, "frCadastroASO", "Tjson_atestado_saude_php", {"SetaAtestadoSaudeExame"}},
        {105, "frCadProcessosAlvaraJudicial", "Tjson_alvara_judicial_php", {}},
        {106, "frProcessoLancaAlocacaoNovo", "Tjson_dado_tomador_php", {}},
        {108, "frProcessoPlanilhaLancamentos", "Tjson_lancamento_php", {}},
        {109, "frLancamentoVerbasHistCol", "Tjson_centro_custo_lancamento_php", {}},
        {110, "frLancamentoFaltas", "Tjson_falta_php", {}},
        {111, "frLancamentoCAT", "Tjson_cat_php", {"SetaParteAtingida", "SetaAgenteCausador", "SetaAtestadoMedico"}},
        {116, "frLancamentoValoresPlanoSaude", "Tjson_plano_saude_php", {}},
        {117, "frLancamentoValoresPlanoSaude", "Tjson_plano_saude_php", {}},
        {118, "frCadastroExamesTox", "Tjson_exame_toxicologico_php", {}},
        {119, "frLancamentoNotificacao", "Tjson_advertencia_lancamento_php", {"SetaTestemunha"}},
        {120, "frLancamentoNotificacao", "Tjson_suspensao_lancamento_php", {"SetaTestemunha"}},
        {121, "", "Tjson_cartao_ponto_php", {}},
        {122, "frProcessoTreinamento", "Tjson_treinamento_php", {}},
        {123, "frCadEPI", "Tjson_epi_php", {}},
        {124,
         "frLancamentoCondAmbTrab",
         "Tjson_condicaoAmbientalTrabalho_php",
         {"SetaAgenteNocivo", "SetaResponsavelRegistroAmbiental"}},
        {138, "frLancamentoVerbasContrato", "Tjson_Lancamento_Intermitente_php", {}},
        {140, "frLancamentoTrabalhoIntermitente", "Tjson_Contrato_Intermitente_php", {}},
    };
    return classes;
}

const TClasseJSONZubra *ClasseJSONZubra(int prCodigo) {
    const auto &c = ClassesJSONZubra();
    const auto it =
        std::lower_bound(c.begin(), c.end(), prCodigo, [](const TClasseJSONZubra &e, int v) { return e.Codigo < v; });
    return it != c.end() && it->Codigo == prCodigo ? &*it : nullptr;
}

// The permission of the code's own form is asked before anything is read: a refusal gives an empty line
// and no entry (the dispatch has reported it where its form is the same). A code whose JSON record class
// is not in this program converts to an empty line too.
std::string TImportacaoZUBRAMgr::GetConverteJSON(int prCodTipo, const std::string &prJSON) {
    const TClasseJSONZubra *classe = ClasseJSONZubra(prCodTipo);
    if (!classe)
        return "";
    if (*classe->Form && !FControleUsuario().getPermissoes(classe->Form))
        return "";
    const TConversorJSONZubra *conversor = ConversorJSONZubra(prCodTipo);
    return conversor ? (*conversor)(prJSON) : "";
}

// --- values --------------------------------------------------------------------------------------------

namespace {

bool Digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

//! The digits of a text with an optional sign in front.
bool Inteiro(std::string_view s) {
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s.remove_prefix(1);
    return Digitos(s);
}

int DiasDoMes(int ano, int mes) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

std::string Dois(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

//! Where the first byte that is not UTF-8 lies; the size of the text when all of it is.
size_t ForaDeUtf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return i;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return i;
        i += n;
    }
    return s.size();
}

//! The characters of the text before a byte position, counted as a person reads them.
size_t Caracteres(const std::string &s, size_t prAte) {
    return static_cast<size_t>(std::count_if(s.begin(),
                                             s.begin() + static_cast<std::ptrdiff_t>(std::min(prAte, s.size())),
                                             [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

std::string Mensagem(const std::string &prMembro, const char *prEsperado, const std::string &prTexto) {
    return "O campo \"" + prMembro + "\" deve ser " + prEsperado + ": " + prTexto;
}

} // namespace

std::optional<std::string> DataDDMMAAAA(const std::string &prTexto) {
    std::string t = Trim(prTexto);
    // An ISO date-time keeps its date.
    if (t.size() > 10 && t[4] == '-' && (t[10] == 'T' || t[10] == ' '))
        t.resize(10);
    if (t.empty() || t == "00/00/0000" || t == "0000-00-00" || t == "00-00-0000")
        return std::string();
    if (t.size() != 10)
        return std::nullopt;
    std::string d, m, a;
    if (t[2] == '/' && t[5] == '/') // DD/MM/YYYY
        d = t.substr(0, 2), m = t.substr(3, 2), a = t.substr(6, 4);
    else if (t[4] == '-' && t[7] == '-') // YYYY-MM-DD
        a = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
    else if (t[2] == '-' && t[5] == '-') // DD-MM-YYYY
        d = t.substr(0, 2), m = t.substr(3, 2), a = t.substr(6, 4);
    if (!Digitos(d) || !Digitos(m) || !Digitos(a))
        return std::nullopt;
    const int dia = std::stoi(d), mes = std::stoi(m), ano = std::stoi(a);
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > DiasDoMes(ano, mes))
        return std::nullopt;
    return Dois(dia) + "/" + Dois(mes) + "/" + a;
}

std::string ValorDoTipo(TTipoPropriedadeJson prTipo, const std::string &prMembro, const std::string &prTexto) {
    const std::string t = Trim(prTexto);
    switch (prTipo) {
    case TTipoPropriedadeJson::tpjTexto:
    case TTipoPropriedadeJson::tpjLista:
        return prTexto;
    case TTipoPropriedadeJson::tpjInteiro: {
        if (t.empty())
            return "";
        if (SameText(t, "true"))
            return "1";
        if (SameText(t, "false"))
            return "0";
        // A JSON number written with a zero fraction (101.0) is still an integer.
        std::string_view inteiro(t);
        if (inteiro.size() > 2 && inteiro.substr(inteiro.size() - 2) == ".0")
            inteiro.remove_suffix(2);
        int64_t v = 0;
        if (!Inteiro(inteiro) || !TextToInt64(std::string(inteiro), v))
            throw EDadosInvalidos(Mensagem(prMembro, "um número inteiro", prTexto));
        return std::to_string(v);
    }
    case TTipoPropriedadeJson::tpjDecimal: {
        if (t.empty())
            return "";
        std::string r;
        if (t.find_first_of("eE") != std::string::npos) {
            // A JSON number in exponent form: written out in full.
            char *fim = nullptr;
            const double v = std::strtod(t.c_str(), &fim);
            if (fim != t.c_str() + t.size() || !std::isfinite(v))
                throw EDadosInvalidos(Mensagem(prMembro, "um número com vírgula decimal", prTexto));
            char buf[64];
            const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
            r.assign(buf, res.ptr);
        } else {
            r = t[0] == '+' ? t.substr(1) : t;
        }
        // One decimal separator at most: a thousands separator ("2.000,50") is refused, not misread.
        const size_t separadores =
            static_cast<size_t>(std::count(r.begin(), r.end(), ',') + std::count(r.begin(), r.end(), '.'));
        std::replace(r.begin(), r.end(), '.', ',');
        const size_t p = r.find(',');
        const std::string antes = p == std::string::npos ? r : r.substr(0, p);
        const std::string depois = p == std::string::npos ? "" : r.substr(p + 1);
        if (separadores > 1 || !Inteiro(antes) || (p != std::string::npos && !Digitos(depois)))
            throw EDadosInvalidos(
                Mensagem(prMembro, "um número com vírgula decimal, sem separador de milhar", prTexto));
        return r;
    }
    case TTipoPropriedadeJson::tpjData: {
        const std::optional<std::string> d = DataDDMMAAAA(t);
        if (!d)
            throw EDadosInvalidos(Mensagem(prMembro, "uma data DD/MM/AAAA", prTexto));
        return *d;
    }
    }
    return prTexto;
}

std::string TextoDoValorJson(const nlohmann::ordered_json &prValor) {
    if (prValor.is_string())
        return prValor.get<std::string>();
    if (prValor.is_null())
        return "null";
    return prValor.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// --- Tjson_php -----------------------------------------------------------------------------------------

TPropriedadesJson::TPropriedadesJson(std::vector<TPropriedadeJson> prLista) : FLista(std::move(prLista)) {
    for (size_t i = 0; i < FLista.size(); ++i)
        FPorNome.emplace(LowerCase(FLista[i].Nome), i);
}

const TPropriedadeJson *TPropriedadesJson::Busca(const std::string &prMembro) const {
    const auto it = FPorNome.find(LowerCase(prMembro));
    return it == FPorNome.end() ? nullptr : &FLista[it->second];
}

const TPropriedadesJson &Tjson_php::Propriedades() const {
    static const TPropriedadesJson nenhuma({});
    return nenhuma;
}

std::optional<TParesJson> Tjson_php::GetUnMarshal(const std::string &prTexto, std::string *prErro) {
    auto erro = [&](std::string e) -> std::optional<TParesJson> {
        if (prErro)
            *prErro = std::move(e);
        return std::nullopt;
    };
    if (Trim(prTexto).empty())
        return erro("o registro não traz o objeto JSON");
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(prTexto);
    } catch (const nlohmann::ordered_json::parse_error &e) {
        // The reader counts bytes from 1; the message counts characters, as a person reads the text.
        const size_t lido = std::min(prTexto.size(), e.byte > 0 ? e.byte - 1 : 0);
        if (Trim(prTexto.substr(lido)).empty())
            return erro("texto JSON incompleto");
        if (const size_t fora = ForaDeUtf8(prTexto); fora < prTexto.size())
            return erro("texto JSON fora de UTF-8 (caractere " + std::to_string(Caracteres(prTexto, fora) + 1) + ")");
        return erro("texto ilegível como JSON (caractere " + std::to_string(Caracteres(prTexto, lido) + 1) + ")");
    }
    if (!j.is_object())
        return erro("o texto JSON não é um objeto");
    TParesJson pares;
    for (auto it = j.begin(); it != j.end(); ++it)
        pares.emplace_back(it.key(), it.value());
    return pares;
}

void Tjson_php::Preenche(const std::string &prJSON) {
    const std::optional<TParesJson> pares = GetUnMarshal(prJSON, &FErroLeitura);
    if (!pares)
        return; // every property keeps its initial value
    const TPropriedadesJson &propriedades = Propriedades();
    for (const auto &[nome, valor] : *pares)
        if (const TPropriedadeJson *p = propriedades.Busca(nome))
            SetPropriedade(*p, valor);
}

void Tjson_php::SetPropriedade(const TPropriedadeJson &prProp, const nlohmann::ordered_json &prValor) {
    FInformados[prProp.Nome] = true;
    const bool lista = prProp.Tipo == TTipoPropriedadeJson::tpjLista;
    const std::string texto = TextoDoValorJson(prValor);
    // null, or the text "null" in any capitals, empties the property
    if (UpperCase(Trim(texto)) == "NULL") {
        if (lista)
            FListas[prProp.Nome].clear();
        else
            FValores[prProp.Nome].clear();
        return;
    }
    // A list property (of type TArrayOfStringphp, "tarrayofstringphp" in small letters) takes a JSON array
    // item by item, in order.
    if (lista) {
        TArrayOfStringphp itens;
        if (prValor.is_array())
            for (const auto &item : prValor)
                itens.push_back(fTrataString(TextoDoValorJson(item)));
        else
            itens.push_back(fTrataString(texto));
        FListas[prProp.Nome] = std::move(itens);
        return;
    }
    FValores[prProp.Nome] = ValorDoTipo(prProp.Tipo, prProp.Nome, fTrataString(texto));
}

const std::string &Tjson_php::Valor(const std::string &prNome) const {
    static const std::string vazio;
    const auto it = FValores.find(prNome);
    return it == FValores.end() ? vazio : it->second;
}

const TArrayOfStringphp &Tjson_php::Lista(const std::string &prNome) const {
    static const TArrayOfStringphp vazia;
    const auto it = FListas.find(prNome);
    return it == FListas.end() ? vazia : it->second;
}

bool Tjson_php::Informado(const std::string &prNome) const { return FInformados.count(prNome) > 0; }

std::string LinhaImportacao(Tjson_php &prObjeto) {
    if (!prObjeto.FErroLeitura.empty())
        throw EDadosInvalidos(prObjeto.FErroLeitura);
    prObjeto.FCodPersonalizacao = WP_PERSONALIZACAO_CODIGO;
    return prObjeto.GetStringImportacao();
}

std::string LinhaDasPosicoes(const Tjson_php &prObjeto, int prCodigo, int prQtd,
                             const std::vector<TCampoLinhaJson> &prCampos) {
    std::vector<std::string> campos(static_cast<size_t>(prQtd));
    campos[0] = std::to_string(prCodigo);
    for (const TCampoLinhaJson &c : prCampos)
        campos[static_cast<size_t>(c.Pos)] = StringReplace(prObjeto.Valor(c.Membro), ";", "§");
    std::string linha;
    for (size_t i = 0; i < campos.size(); ++i)
        linha += (i ? ";" : "") + campos[i];
    return linha;
}

TPropriedadesJson PropriedadesDasPosicoes(const std::vector<TCampoLinhaJson> &prCampos,
                                          const std::vector<TPropriedadeJson> &prExtras) {
    std::vector<TPropriedadeJson> lista;
    const auto tem = [&](const char *m) {
        for (const TPropriedadeJson &p : lista)
            if (SameText(p.Nome, m))
                return true;
        return false;
    };
    for (const TCampoLinhaJson &c : prCampos)
        if (!tem(c.Membro))
            lista.push_back({c.Membro, c.Tipo});
    for (const TPropriedadeJson &p : prExtras)
        lista.push_back(p);
    return TPropriedadesJson(std::move(lista));
}

} // namespace folha
