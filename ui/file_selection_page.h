#pragma once

#include <QWidget>

#include "language_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace solvane::ui {

class DirectoryEdit;
class FileNameEdit;

// The "Seleção de arquivos a converter" tab: the schematic rows, the PCB rows,
// and the "Converter" and "Salvar" buttons. It only lays the controls out;
// the main window reacts to them.
class FileSelectionPage : public QWidget {
  Q_OBJECT

 public:
  explicit FileSelectionPage(QWidget* parent = nullptr);

  void ApplyTexts(const LanguageTable& texts);

  FileNameEdit* schematicFile;
  QLineEdit* projectName;
  DirectoryEdit* projectDirectory;
  QCheckBox* perInstanceSymbols;
  FileNameEdit* pcbFile;
  QLineEdit* pcbName;
  DirectoryEdit* pcbDirectory;
  QCheckBox* noReferenceNames;
  QCheckBox* noValues;
  QCheckBox* kicadProject;          // also save a KiCad 6 project (not stored)
  QPushButton* convert;             // "Converter"
  QPushButton* save;                // "Salvar"
  QPushButton* openInKicad;         // "Abrir no KiCad", once a save wrote a KiCad project

 private:
  QLabel* schematicLabel_;
  QLabel* projectLabel_;
  QLabel* directoryLabel_;
  QLabel* pcbFileLabel_;
  QLabel* pcbNameLabel_;
  QLabel* pcbDirectoryLabel_;
};

}  // namespace solvane::ui
