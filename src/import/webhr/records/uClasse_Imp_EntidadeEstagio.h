#pragma once
// What the two registrations of the internships' entities share, the educational institutions and the
// integration agents, registrations of no company: the same line (the web HR's id, the code, the tax number,
// name and address), the tax number finding the row a line replaces, a new one getting the next code when
// the rows are written. Each entity names its columns with its own ending.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

#include <map>
#include <string>

namespace folha {

//! An entity of the internships: its class, the ending of its columns (BDCOD..., BDCNPJ...), the formula
//! kind that finds its code by tax number, its table with its manager, and the review's caption.
struct TEntidadeEstagioZubra {
    const char *Classe;
    const char *Sufixo;
    TTipoFormulaZubra FormulaCodigo;
    const char *Mgr;
    const char *Tabela;
    const char *Descricao;
};

class TClasse_Imp_EntidadeEstagio : public TImportacaoZUBRA {
public:
    TClasse_Imp_EntidadeEstagio(TComponent *prOwner, TListaClassesZubra *prLista,
                                TInconsistencias_JOV *prInconsistencias, const TEntidadeEstagioZubra &prEntidade);

    void CriaDao() override;
    void CarregaLayout() override;
    void InicializaImportacao() override { FUltimosCodigos.clear(); }
    nlohmann::ordered_json GetLinhasRevisao() const override;

private:
    //! The entity's column of a stem: "BD" + stem + ending.
    std::string Coluna(const char *prRaiz) const { return std::string("BD") + prRaiz + FEntidade.Sufixo; }
    TEntidadeEstagioZubra FEntidade;
    std::map<std::string, int> FUltimosCodigos;
};

} // namespace folha
