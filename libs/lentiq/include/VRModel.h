#pragma once
// A display model: its parameters and the table of operations through which a handle drives it.
// Any slot may be empty; every caller tests a slot before calling it.
#include "GridMesh.h"

LENTIQ_EXTERN_C_BEGIN

typedef struct _VRModel _VRModel;

struct _VRModel {
    int32_t reserved;
    double textureScale;
    int32_t backingHeight;
    int32_t backingWidth;
    void *params;

    void (*init)(_VRModel *model);
    void (*release)(_VRModel *model);
    void (*setCameraMount)(_VRModel *model, _ZKVRMount mount);
    _ZKVRMount (*getCameraMount)(_VRModel *model);
    void (*setShape)(_VRModel *model, _ZKVRShape shape);
    _ZKVRShape (*getShape)(_VRModel *model);
    void (*setDrawMode)(_VRModel *model, _ZKVR180DrawMode mode);
    void (*setDrawModeCartoon)(_VRModel *model, _ZKVR180DrawMode from, _ZKVR180DrawMode to, int step, int total);
    void (*setBacking)(_VRModel *model, int width, int height);
    int (*needContinue)(_VRModel *model);
    double (*getTextureScale)(_VRModel *model);
    ZKVRVertices *(*generateVertices)(_VRModel *model);
    void (*clearVertices)(_VRModel *model);
    void (*drawSelf)(_VRModel *model, int mvpLocation, int offsetLocation);
    int (*getExtraCount)(_VRModel *model);
    ZKVRVertices *(*generateExtraVertices)(_VRModel *model, int index);
    void (*drawExtra)(_VRModel *model, int index, int mvpLocation, int offsetLocation);
    void (*goToDefaultPosition)(_VRModel *model);
    void (*setPTZ)(_VRModel *model, int subScreen, double pan, double tilt, double fov, double roll, double mountTilt);
    void (*getPTZ)(_VRModel *model, int subScreen, double *pan, double *tilt, double *fov, double *roll);
    void (*setRotateZoom)(_VRModel *model, int subScreen, double vertical, double horizontal, double rotation,
                          double zoom);
    void (*getRotateZoom)(_VRModel *model, int subScreen, double *vertical, double *horizontal, double *rotation,
                          double *zoom);
    int (*needRebuildVertices)(_VRModel *model);
    int (*checkSubScreenId)(_VRModel *model, int x, int y);
    int (*getSelectedSubScreenId)(_VRModel *model);
};

// Sub-screens a model may have.
enum { VRMODEL_MAX_SUBSCREENS = 6 };

LENTIQ_API _VRModel *createModel360VR(_FishEyeConfig *config);
LENTIQ_API _VRModel *createModel180VR(_FishEyeConfig *config);
LENTIQ_API _VRModel *createModelOriginal(_FishEyeConfig *config);
LENTIQ_API _VRModel *createModelDovrik(_FishEyeConfig *config);
// Frees parameters and model without touching vertex sets (the handle uses release).
LENTIQ_API void deleteModel(_VRModel *model);

LENTIQ_EXTERN_C_END
