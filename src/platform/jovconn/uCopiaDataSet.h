#pragma once
// Copies of in-memory data sets.

namespace folha {

class TDAOFactory;

//! Gives prDestino the columns of prOrigem and a copy of its rows (as loaded, nothing pending),
//! positioned on the first; what prDestino held before is dropped. The two sets stay apart afterwards.
void CopiaEstrututaDataSet(const TDAOFactory &prOrigem, TDAOFactory &prDestino);

} // namespace folha
