#include "import/webhr/records/uLayoutZubra.h"

#include "import/webhr/uCadastroContratoZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/DinheiroJson.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha::zubra_layout {

nlohmann::ordered_json ValorRevisao(const TField &prCampo, bool prApara) {
    if (prCampo.IsNull())
        return nullptr;
    const Variant v = prCampo.Value();
    switch (v.Type()) {
    case VarType::Integer:
    case VarType::Boolean:
        return v.AsInteger();
    case VarType::Real: // amounts, references and quantities: two decimals, as the commands' JSON prints them
        return dinheiro_json::Dinheiro(Currency::FromDouble(v.AsFloat()));
    case VarType::Money:
        return dinheiro_json::Dinheiro(v.AsCurrency());
    case VarType::Date:
        return v.AsDateTime().IsNull() ? nlohmann::ordered_json()
                                       : nlohmann::ordered_json(FormatDateTime("yyyy-mm-dd", v.AsDateTime()));
    default:
        return prApara ? Trim(v.AsString()) : v.AsString();
    }
}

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
                l[LowerCase(c)] = ValorRevisao(prDao.FieldByName(c));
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

std::optional<int> CodigoNaImportacao(TImportacaoZUBRA *prClasse, int prId, const std::string &prCampo, int prEmpresa) {
    if (!prClasse || !prClasse->FDaoPrincipal || prId <= 0)
        return std::nullopt;
    int posicao = -1;
    for (const TCampoLayoutZUBRA &c : prClasse->FArrayLayout)
        if (c.FCampo == "BDIDZUBRA")
            posicao = c.FPos;
    TDAOFactory &p = *prClasse->FDaoPrincipal;
    const int rec = p.GetRecNo();
    std::optional<int> r;
    for (p.First(); !p.Eof() && !r; p.Next()) {
        if (prEmpresa > 0 && zubra_contrato::Inteiro(p.FieldByName("BDCODEMP").Value()) != prEmpresa)
            continue;
        int id = zubra_contrato::Inteiro(p.FieldByName("BDIDZUBRA").Value());
        if (id <= 0 && posicao >= 0) {
            const std::vector<std::string> linha =
                TImportacaoZUBRA::StrToArray(p.FieldByName("BDLINHA").AsString(), ';', posicao + 1);
            id = static_cast<size_t>(posicao) < linha.size()
                     ? zubra_contrato::Inteiro(Variant(linha[static_cast<size_t>(posicao)]))
                     : 0;
        }
        if (id == prId)
            r = zubra_contrato::Inteiro(p.FieldByName(prCampo).Value());
    }
    if (rec > 0)
        p.SetRecNo(rec);
    return r;
}

std::optional<int> PessoaPorIdZubra(TComponent *prGerenciador, int prEmpresa, int prId) {
    if (const int c = zubra_contrato::CodigoPorIdZubra(prEmpresa, prId); c > 0)
        return c;
    auto *mgr = dynamic_cast<TImportacaoZUBRAMgr *>(prGerenciador);
    if (!mgr)
        return std::nullopt;
    for (TImportacaoZUBRA *classe : {mgr->FImpCol, mgr->FImpCon, mgr->FImpAdmissaoPreliminar})
        if (const std::optional<int> c = CodigoNaImportacao(classe, prId, "BDCODCOL", prEmpresa))
            return c;
    return std::nullopt;
}

} // namespace folha::zubra_layout
