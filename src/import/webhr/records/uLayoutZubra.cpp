#include "import/webhr/records/uLayoutZubra.h"

#include "import/webhr/uCadastroContratoZubra.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha::zubra_layout {

namespace {
nlohmann::ordered_json ValorJson(const TField &f) {
    if (f.IsNull())
        return nullptr;
    switch (f.Value().Type()) {
    case VarType::Integer:
    case VarType::Boolean:
        return f.AsInteger();
    case VarType::Real:
    case VarType::Money:
        return f.AsFloat();
    case VarType::Date:
        return f.AsDateTime().IsNull() ? nlohmann::ordered_json()
                                       : nlohmann::ordered_json(FormatDateTime("yyyy-mm-dd", f.AsDateTime()));
    default:
        return Trim(f.AsString());
    }
}
} // namespace

nlohmann::ordered_json LinhasRevisao(TDAOFactory &prDao, std::initializer_list<const char *> prCampos) {
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    const int posicao = prDao.GetRecNo();
    const bool temArquivo = prDao.FindField("BDCODARQ") >= 0, temExportacao = prDao.FindField("BDCODARQEXP") >= 0;
    for (prDao.First(); !prDao.Eof(); prDao.Next()) {
        if (temArquivo && prDao.FieldByName("BDCODARQ").IsNull())
            continue;
        nlohmann::ordered_json l = nlohmann::ordered_json::object();
        for (const char *c : prCampos)
            if (prDao.FindField(c) >= 0)
                l[LowerCase(c)] = ValorJson(prDao.FieldByName(c));
        if (temExportacao && !prDao.FieldByName("BDCODARQEXP").IsNull() &&
            prDao.FieldByName("BDCODARQEXP").AsInteger() > 0)
            l["resposta_exportacao"] = prDao.FieldByName("BDCODARQEXP").AsInteger();
        linhas.push_back(std::move(l));
    }
    if (posicao > 0)
        prDao.SetRecNo(posicao);
    return linhas;
}

void NumeraCodigoNovo(TDAOImportacaoZubra &prDao, const std::string &prCampo, std::vector<std::string> prGrupo,
                      std::map<std::string, int> &prUltimos) {
    prDao.OnGetAlteraValorCampoManualmente = [campo = prCampo, grupo = std::move(prGrupo),
                                              &prUltimos](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        Variant r = d.FieldByName(c).Value();
        if (c != campo || zubra_contrato::Inteiro(r) > 0)
            return r;
        std::vector<std::pair<std::string, int>> valores;
        for (const std::string &g : grupo)
            valores.emplace_back(g, zubra_contrato::Inteiro(d.FieldByName(g).Value()));
        const int codigo = zubra_contrato::ProximoCodigo(*ConexaoAtual(), d.TableName(), campo, valores, prUltimos);
        d.Edit();
        d.FieldByName(campo) = Variant(codigo);
        d.Post();
        usar = true;
        return Variant(codigo);
    };
}

} // namespace folha::zubra_layout
