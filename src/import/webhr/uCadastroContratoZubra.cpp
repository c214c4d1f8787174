#include "import/webhr/uCadastroContratoZubra.h"

#include "import/webhr/uCadastrosZubra.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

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
        const TQueryResult r =
            prCon.Query("select first 1 BDCODEMP, BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                        {Variant(prCodEmp), Variant(prContador)});
        if (r.rows.empty())
            return prContador;
    }
}

void pAtribuiParaAgregados(TImportacaoZUBRA &prClasse, TDAOFactory *prDao, int prCodArq, int prCodReg, int prCodigo) {
    for (TDAOFactory *a : prClasse.Agregados(prDao)) {
        if (a->FindField("BDCODCOL") >= 0 && a->FindField("BDCODARQ") >= 0 && a->FindField("BDCODREG") >= 0) {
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
                a->FieldByName("BDCODCOL") = Variant(prCodigo);
                a->Post();
            }
        }
        pAtribuiParaAgregados(prClasse, a, prCodArq, prCodReg, prCodigo);
    }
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
