#include "import/webhr/uCadastroContratoZubra.h"

#include "import/webhr/uCadastrosZubra.h"
#include "platform/StringUtils.h"
#include "platform/jovbase/uDataValidator.h"
#include "platform/jovconn/uConexao.h"

#include <cstdio>

namespace folha::zubra_contrato {

int Inteiro(const Variant &v) {
    if (v.IsNull())
        return 0;
    if (v.Type() == VarType::Text) {
        int64_t n = 0;
        return TextToInt64(Trim(v.AsString()), n) ? static_cast<int>(n) : 0;
    }
    return v.AsInteger();
}

void EnderecoEstrangeiro(TImportacaoZUBRA &prClasse, TDAOFactory *prCad, bool prComplemento) {
    if (prCad->FindField("BDCODPAISRES") < 0)
        return;
    TDAOFactory &p = *prClasse.FDaoPrincipal;
    const int brasil = prClasse.FDAOPais->GetCodigoPais("Brasil");
    TField pais = prCad->FieldByName("BDCODPAISRES");
    if (Inteiro(pais.Value()) == 0)
        pais = Variant(brasil);
    const int codPais = Inteiro(pais.Value());
    if (codPais <= 0 || codPais == brasil)
        return;
    const std::pair<const char *, const char *> endereco[] = {{"BDENDCOL", "BDLOGRESTRCOL"},
                                                              {"BDNUMCOL", "BDNUMESTRCOL"},
                                                              {"BDBAICOL", "BDBAIESTRCOL"},
                                                              {"BDCOMPLCOL", "BDCOMPLESTRCOL"}};
    for (const auto &[alvo, origem] : endereco)
        if ((prComplemento || std::string(alvo) != "BDCOMPLCOL") && prCad->FindField(alvo) >= 0 &&
            p.FindField(origem) >= 0)
            prCad->FieldByName(alvo) = Variant(p.FieldByName(origem).AsString());
    if (prCad->FindField("BDCODCID") >= 0 && p.FindField("BDNOMCIDESTRCOL") >= 0) {
        const std::string cidade = Trim(p.FieldByName("BDNOMCIDESTRCOL").AsString());
        prCad->FieldByName("BDCODCID") =
            cidade.empty() ? Variant() : Variant(prClasse.FDAOCidade->GetCodCidadeEstrangeiro(codPais, cidade));
    }
}

bool CategoriaFgts(TImportacaoZUBRA &prClasse, TDAOFactory *prFgts, const std::string &prCampo) {
    TDAOFactory &p = *prClasse.FDaoPrincipal;
    const int esocial = Inteiro(p.FieldByName("BDCATEGORIAESOCIAL").Value());
    bool r = false;
    if (prClasse.FJSON && prCampo == "BDCATEGORIACOL" && esocial > 0) {
        prFgts->FieldByName("BDCATEGORIACOL") = Variant(TQRH_ESOCIAL_TCATEGORIAMGR::Select_CategoriaFgts(esocial));
        r = true;
    }
    // Without an FGTS category in the record the row's comes from the eSocial one, whichever of the two
    // columns the row meets first (the copy of the record's empty one must not undo it).
    if ((prCampo == "BDCATEGORIAESOCIAL" || prCampo == "BDCATEGORIACOL") &&
        Inteiro(p.FieldByName("BDCATEGORIACOL").Value()) <= 0) {
        prFgts->FieldByName("BDCATEGORIACOL") = Variant(TQRH_ESOCIAL_TCATEGORIAMGR::Select_CategoriaFgts(esocial));
        r = true;
    }
    return r;
}

int NovoCodigo(TConexao &prCon, int prCodEmp, int prContrCol, int &prContador, int prInicio) {
    if (prContador < 1) {
        const TQueryResult r =
            prCon.Query("SELECT COALESCE(MAX(X.BDCODCOL), 0) as BDCODCOL FROM QRH_EMP_TCOLCON X WHERE "
                        "X.BDCODEMP = ? AND coalesce(bdcontrcol, 0) = ?",
                        {Variant(prCodEmp), Variant(prContrCol)});
        prContador = r.rows.empty() ? 0 : Inteiro(r.rows[0][0]);
        if (prContador < 1 && prInicio > 0)
            prContador = prInicio - 1;
    }
    for (++prContador;; ++prContador) {
        // A code another class (or the other range's counter) gave in this writing is not in the table yet.
        if (CodigosDados().count({prCodEmp, prContador}))
            continue;
        const TQueryResult r =
            prCon.Query("select first 1 BDCODEMP, BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                        {Variant(prCodEmp), Variant(prContador)});
        if (r.rows.empty()) {
            CodigosDados().insert({prCodEmp, prContador});
            return prContador;
        }
    }
}

std::set<std::pair<int, int>> &CodigosDados() {
    thread_local std::set<std::pair<int, int>> dados;
    return dados;
}

void pAtribuiParaAgregados(TImportacaoZUBRA &prClasse, TDAOFactory *prDao, int prCodArq, int prCodReg, int prCodigo,
                           const std::string &prCampo) {
    for (TDAOFactory *a : prClasse.Agregados(prDao)) {
        if (a->FindField(prCampo) >= 0 && a->FindField("BDCODARQ") >= 0 && a->FindField("BDCODREG") >= 0) {
            // Kept in the order of the record's keys, the rows of a record are found at once (a run of
            // thousands of records would otherwise walk every row for each of them).
            if (a->IndexFieldNames() != "BDCODARQ;BDCODREG")
                a->SetIndexFieldNames("BDCODARQ;BDCODREG");
            bool tem = a->SearchKey("BDCODARQ;BDCODREG", {Variant(prCodArq), Variant(prCodReg)});
            for (; tem && !a->Eof(); a->Next()) {
                if (Inteiro(a->FieldByName("BDCODARQ").Value()) != prCodArq ||
                    Inteiro(a->FieldByName("BDCODREG").Value()) != prCodReg)
                    break;
                a->Edit();
                a->FieldByName(prCampo) = Variant(prCodigo);
                a->Post();
            }
        }
        pAtribuiParaAgregados(prClasse, a, prCodArq, prCodReg, prCodigo, prCampo);
    }
}

int ProximoCodigo(TConexao &prCon, const std::string &prTabela, const std::string &prCampo,
                  const std::vector<std::pair<std::string, int>> &prGrupo, std::map<std::string, int> &prUltimos) {
    std::string grupo, where;
    std::vector<Variant> valores;
    for (const auto &[coluna, valor] : prGrupo) {
        grupo += std::to_string(valor) + ";";
        where += (where.empty() ? " where " : " and ") + coluna + " = ?";
        valores.push_back(Variant(valor));
    }
    auto it = prUltimos.find(grupo);
    if (it == prUltimos.end()) {
        // Read inside the writing transaction: a concurrent import of the same rows then fails whole.
        const TQueryResult r =
            prCon.Query("select coalesce(max(" + prCampo + "), 0) from " + prTabela + where, valores);
        it = prUltimos.emplace(grupo, r.rows.empty() ? 0 : Inteiro(r.rows[0][0])).first;
    }
    return ++it->second;
}

int CodigoPorIdZubra(int prCodEmp, int prIdZubra) {
    if (prIdZubra <= 0)
        return 0;
    const TQueryResult r = ConexaoAtual()->Query("select first 1 BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and "
                                                 "(BDIDZUBRA = ? or BDADMPRELIDZUBRA = ?) order by BDCODCOL",
                                                 {Variant(prCodEmp), Variant(prIdZubra), Variant(prIdZubra)});
    return r.rows.empty() ? 0 : Inteiro(r.rows[0][0]);
}

std::string TextoJSON(const nlohmann::json &o, const char *prChave, const char *prNulo) {
    const auto it = o.find(prChave);
    if (it == o.end())
        return "";
    if (it->is_null())
        return prNulo;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

namespace {
//! A date of the web HR: "AAAA-MM-DD" (with a time after it or not) or "DD/MM/AAAA".
bool DataValida(const std::string &t) {
    int a = 0, m = 0, d = 0;
    const std::string s = Trim(t);
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
        if (std::sscanf(s.c_str(), "%4d-%2d-%2d", &a, &m, &d) != 3)
            return false;
    } else if (s.size() == 10 && s[2] == '/' && s[5] == '/') {
        if (std::sscanf(s.c_str(), "%2d/%2d/%4d", &d, &m, &a) != 3)
            return false;
    } else
        return false;
    if (a < 1900 || m < 1 || m > 12 || d < 1)
        return false;
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    return d <= dias[m - 1] + (m == 2 && bissexto ? 1 : 0);
}
} // namespace

std::vector<std::string> FalhasAdmissaoJSON(const nlohmann::json &o, const std::string &prIdentificacao) {
    const std::string &i = prIdentificacao;
    return TDataValidator::JSON(o)
        .NaoVazio("nome", i + "Nome não informado")
        .Existe("admissaoData", i + "A tag \"admissaoData\" é obrigatória")
        .Valor("admissaoData", DataValida, i + "Data de admissão inválida")
        .NaoVazio("admissaoData", i + "Data de admissão não pode ser vazia", true)
        .Valor("nascimentoData", DataValida, i + "Data de nascimento inválida")
        .NaoVazio("nascimentoData", i + "Data de nascimento não pode ser vazia", true)
        .Resultado()
        .Mensagens;
}

bool ValorDoContrato(TDAOFactory &prPrincipal, const std::string &prCampo, Variant &prValor) {
    // Our contract keeps the eSocial category in BDCATEGORIACOL; the record's FGTS category goes to the
    // FGTS row.
    if (prCampo == "BDCATEGORIACOL") {
        const int esocial = Inteiro(prPrincipal.FieldByName("BDCATEGORIAESOCIAL").Value());
        prValor = esocial > 0 ? Variant(esocial) : Variant(101);
        return true;
    }
    if (prCampo == "BDSEXOCOL" && !prValor.IsNull()) {
        prValor = Variant(Trim(prValor.AsString()) == "1" ? "M" : "F");
        return true;
    }
    // Columns the contract requires: what the record leaves empty takes the register's usual value.
    if (prValor.IsNull() && (prCampo == "BDTIPOCOL" || prCampo == "BDCONTRCOL" || prCampo == "BDSALCOL")) {
        prValor = Variant(0);
        return true;
    }
    return false;
}

} // namespace folha::zubra_contrato
